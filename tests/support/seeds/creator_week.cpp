/*
 * Writes a small, hand-written workspace whose dates all move with the moment it is given. Tables
 * of seed structs hold the texts, states and day offsets; converter functions turn each row into a
 * model object, using a Week that carries the user, the instant and the local day. The write
 * function drives it all, parents before the rows that name them, then recalculates project
 * progress and adds an inbox conversion, a sync conflict and two AI providers. Seeds refer to each
 * other by number, and the id helpers turn equal numbers into equal ids.
 */
#include "support/seeds/creator_week.h"

#include "features/ai/model/ai_provider_config.h"
#include "features/ai/service/drift_ai_provider_config_data_source.h"
#include "features/auth/service/local_user_data_source.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/inbox/conversion/service/conversion_source_context.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/conversion/service/inbox_conversion_service.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/planning/service/drift_project_progress_service.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "support/fake_clock.h"

#include <QDate>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Ids in the UUIDv7 form the cloud gives, numbered by kind.
QString idOf(char kind, int number)
{
    // Content 7 becomes 0195e4c2-1b0a-7400-8000-000000000007. The kind has to be one hex digit and
    // the number at most 99, or the groups outgrow the UUID layout. Because the kind is part of
    // the id, project 1 and task 1 stay distinct, and each table can number its rows from 1.
    return QStringLiteral("0195e4c2-1b0a-7") + QLatin1Char(kind) + QStringLiteral("00-8000-0000000000")
         + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString projectId(int number) { return idOf('1', number); }
QString milestoneId(int number) { return idOf('2', number); }
QString taskId(int number) { return idOf('3', number); }
QString contentId(int number) { return idOf('4', number); }
QString inboxId(int number) { return idOf('5', number); }
QString conversionId(int number) { return idOf('6', number); }
QString revisionId(int number) { return idOf('7', number); }

// One reading of the time, shared by every converter, so that instants and calendar days agree
// even if seeding runs across midnight. The helpers count in opposite directions: daysAgo(3) lies
// in the past, day(3) in the future.
struct Week {
    QString userId;
    Instant now;
    QDate today;

    Instant daysAgo(int days) const { return now - std::chrono::days(days); }
    QDate day(int offset) const { return today.addDays(offset); }
};

// Offsets are days from today, negative for the past, while updatedDaysAgo counts backwards and is
// positive. A null description becomes no description.
struct ProjectSeed {
    int number;
    const char* name;
    const char* description;
    ProjectStatus status;
    std::optional<int> startOffset;
    std::optional<int> targetOffset;
    QStringList tags;
    int updatedDaysAgo;
};

// The project field holds a ProjectSeed's number, not its position in the table.
struct MilestoneSeed {
    int number;
    int project;
    const char* title;
    MilestoneStatus status;
    std::optional<int> targetOffset;
    int sortOrder;
};

// The optional references are seed numbers. Nothing checks that a milestone belongs to the task's
// project, so the table has to keep them matched: task 5 names project 4 and milestone 6, and
// milestone 6 names project 4.
struct TaskSeed {
    int number;
    std::optional<int> project;
    std::optional<int> milestone;
    const char* title;
    const char* notes;
    int dayOffset;
    TaskPriority priority;
    bool completed;
    std::optional<int> content = std::nullopt;
};

// Platforms needs at least one entry, because insertContent takes the item's main platform from
// it. The fields with defaults come last so that short rows can stop early; a row that sets a
// later one has to spell out those before it, as content 3 does with a null for its notes.
struct ContentSeed {
    int number;
    std::optional<int> project;
    const char* title;
    ContentStage stage;
    std::optional<int> recordOffset;
    std::optional<int> publishOffset;
    QList<ContentPlatform> platforms;
    const char* description = nullptr;
    const char* notes = nullptr;
    bool longScript = false;
    // Every publication went out this many days ago.
    std::optional<int> publishedDaysAgo = std::nullopt;
};

// The third project is planned but still empty: no milestones and no tasks.
const ProjectSeed projects[] = {
    {1, "春日城市漫游 Vlog", "四集城市漫游，记录街角、市集和黄昏。", ProjectStatus::active, -14, 20,
     {QStringLiteral("vlog"), QStringLiteral("城市")}, 0},
    {2, "降噪耳机横评", "五款降噪耳机在通勤、办公和运动场景下的对比。", ProjectStatus::active, -7, 10,
     {QStringLiteral("测评")}, 1},
    {3, "2025 年度城市漫游纪录片：从清晨菜市场到深夜便利店的一百个普通人故事合集（第一季·上海篇）", nullptr,
     ProjectStatus::planned, 14, 120, {}, 2},
    {4, "短视频脚本 30 讲", "知识付费课程，每讲一个脚本结构。", ProjectStatus::active, -30, 45,
     {QStringLiteral("课程"), QStringLiteral("脚本")}, 3},
    {5, "周末咖啡探店", nullptr, ProjectStatus::completed, -40, -5, {QStringLiteral("探店")}, 6},
};

// The sort order starts again at 0 in each project. Projects 3 and 5 have no milestones.
const MilestoneSeed milestones[] = {
    {1, 1, "选题与踩点", MilestoneStatus::completed, -6, 0},
    {2, 1, "拍摄", MilestoneStatus::inProgress, 3, 1},
    {3, 1, "剪辑与发布", MilestoneStatus::notStarted, 12, 2},
    {4, 2, "设备到货与开箱", MilestoneStatus::completed, -2, 0},
    {5, 2, "场景对比测试", MilestoneStatus::inProgress, 5, 1},
    {6, 4, "第 1–10 讲", MilestoneStatus::inProgress, 7, 0},
};

// The offsets cover the days from three ago to six ahead. Tasks 2 and 3 are past their day and
// still open; five tasks fall on today, of which task 9 is done. Tasks 3, 8 and 13 stand alone,
// with neither project nor milestone.
const TaskSeed tasks[] = {
    {1, 1, 1, "整理踩点照片并标注机位", nullptr, -3, TaskPriority::medium, true},
    {2, 1, 2, "补拍外滩夜景空镜", "带上可变 ND，七点半前到。", -2, TaskPriority::high, false},
    {3, std::nullopt, std::nullopt, "回复品牌方合作邮件", nullptr, -1, TaskPriority::medium, false},
    {4, 2, 4, "导出开箱粗剪第一版", nullptr, -1, TaskPriority::low, true},
    {5, 4, 6, "写第 3 讲口播脚本", "结构：钩子、冲突、解决、行动。", 0, TaskPriority::high, false},
    {6, 2, 5, "录制地铁通勤场景的降噪对比", nullptr, 0, TaskPriority::medium, false, 2},
    {7, 1, 2, "剪辑城市漫游第一集", nullptr, 0, TaskPriority::medium, false},
    {8, std::nullopt, std::nullopt, "发布小红书预告图文", nullptr, 0, TaskPriority::low, false},
    {9, 1, 2, "确认周六拍摄场地", nullptr, 0, TaskPriority::medium, true},
    {10, 2, 5, "办公室场景测试：五款耳机依次佩戴三十分钟，记录主观感受、通话清晰度和续航变化", nullptr, 1,
     TaskPriority::medium, false},
    {11, 1, 2, "拍摄咖啡馆街景", nullptr, 2, TaskPriority::high, false},
    {12, 4, 6, "第 4 讲大纲", nullptr, 4, TaskPriority::low, false},
    {13, std::nullopt, std::nullopt, "月度数据复盘", "抖音、B 站、视频号三个平台。", 6, TaskPriority::high, false},
};

// Today's recording and publishing plans, one with a very long title, and items that Today leaves
// out: recorded already, planned for another day, published, abandoned or not planned at all. Every
// stage has an item; one has a script of a few thousand characters.
const ContentSeed contents[] = {
    {1, 1, "城市漫游第一集：外滩的清晨", ContentStage::awaitingRecording, 0, 3,
     {ContentPlatform::douyin, ContentPlatform::xiaohongshu}, "清晨六点的外滩，跑步的人、遛狗的人和第一班轮渡。",
     "日出 5:42，提前半小时到。"},
    {2, 2, "降噪耳机横评：五款旗舰在地铁、办公室和健身房三个场景下的真实表现对比（附详细数据与选购建议）",
     ContentStage::idea, 0, std::nullopt, {ContentPlatform::bilibili}},
    {3, 4, "第 3 讲：一个钩子让完播率翻倍", ContentStage::awaitingPublish, -2, 0,
     {ContentPlatform::douyin, ContentPlatform::wechatChannels}, "开头三秒决定一半的完播率：五种钩子的写法和反例。",
     nullptr, true},
    {4, 5, "周末咖啡探店合集", ContentStage::recorded, 0, 4, {ContentPlatform::xiaohongshu}},
    {5, 1, "春日市集预告", ContentStage::awaitingPublish, -1, 2, {ContentPlatform::douyin}},
    {6, 1, "城市漫游第二集：老街区的午后", ContentStage::editing, -4, 5,
     {ContentPlatform::douyin, ContentPlatform::bilibili}, "弄堂、裁缝铺和修车摊，一个下午的慢镜头。",
     "粗剪 12 分钟，目标压到 6 分钟以内；片尾加下一集预告。"},
    {7, 4, "第 2 讲：三秒抓住注意力", ContentStage::published, -9, -3,
     {ContentPlatform::douyin, ContentPlatform::xiaohongshu, ContentPlatform::wechatChannels,
      ContentPlatform::bilibili},
     "把结论放在第一句，再用一个反常识的数字留住观众。", nullptr, false, 3},
    {8, 2, "耳机开箱直播切片", ContentStage::abandoned, std::nullopt, std::nullopt, {ContentPlatform::wechatChannels},
     nullptr, "品牌方撤回了直播合作，素材留作横评的 B-roll。"},
    {9, std::nullopt, "周末随手拍：楼下新开的面包店", ContentStage::idea, std::nullopt, std::nullopt,
     {ContentPlatform::xiaohongshu, ContentPlatform::douyin}},
};

// The number does more than name the row: it is also the item's age in days, so renumbering
// changes the order in time. Number 6 is the one insertInboxConflict refers to. The
// convertedContent field holds a ContentSeed's number, and belongs with the converted status: item
// 4 became content 7.
struct InboxSeed {
    int number;
    InboxType type;
    InboxStatus status;
    const char* title;
    const char* summary;
    QStringList tags;
    const char* sourceLabel = nullptr;
    // Items that outside assistants saved through the cloud name their source only by its type.
    const char* sourceType = "manual";
    const char* discussionProcess = nullptr;
    const char* conclusion = nullptr;
    std::optional<int> convertedContent = std::nullopt;
};

// Material of every type and status, one converted into a published item, one saved by an outside
// assistant, and long titles.
const InboxSeed inboxItems[] = {
    {1, InboxType::idea, InboxStatus::unprocessed,
     "清晨菜市场的声音：把摊主吆喝、剁骨头声和自行车铃声剪成一分钟的城市 ASMR 开场，再接外滩日出的第一个镜头",
     "用环境声代替配乐开场，前三秒只有声音没有画面，测试完播率。", {QStringLiteral("城市"), QStringLiteral("声音")},
     "灵感速记"},
    {2, InboxType::discussionSummary, InboxStatus::processing, "与剪辑师讨论城市漫游第二集的节奏",
     "第二集压到六分钟以内，老街区的午后用慢镜头串联。", {QStringLiteral("剪辑"), QStringLiteral("节奏")}, "周会",
     "manual", "先看了 12 分钟粗剪，修车摊一段太长；裁缝铺的对话保留原声。", "裁掉重复空镜，片尾加下一集预告。"},
    {3, InboxType::reference, InboxStatus::unprocessed, "纪录片《人生一串》的镜头语言拆解",
     "近景、油烟和方言旁白：小成本也能拍出烟火气。", {QStringLiteral("参考"), QStringLiteral("纪录片")},
     "B 站收藏"},
    {4, InboxType::idea, InboxStatus::converted, "把结论放在第一句", "开头先给结论，再用反常识的数字留住观众。",
     {QStringLiteral("脚本"), QStringLiteral("钩子")}, nullptr, "manual", nullptr, nullptr, 7},
    {5, InboxType::reference, InboxStatus::archived, "去年的降噪耳机评测清单", "五款旧型号的参数表，横评时对照用。",
     {QStringLiteral("测评")}, "备忘录"},
    {6, InboxType::discussionSummary, InboxStatus::unprocessed, "周末探店合作方案（与品牌方电话会议纪要）",
     "品牌方希望三月底前发布，预算包含两次探店拍摄。", {QStringLiteral("探店"), QStringLiteral("商务")},
     "电话会议", "manual", "确认了档期与交付物，肖像授权还需要法务确认。", "先拍一家店试水，数据好再续约。"},
    {7, InboxType::idea, InboxStatus::unprocessed, "完播率 100% 的秘密？三个反直觉的开头",
     "ChatGPT 整理的开头写法：提问、倒叙和一句话反转。", {QStringLiteral("ai"), QStringLiteral("开头")}, nullptr,
     "chatgpt"},
};

// A spoken script of a few thousand characters in numbered sections, for pages that show scripts.
QString longScriptText()
{
    const QStringList beats{
        QStringLiteral("先别划走。你有没有发现，很多视频明明内容很好，却总是在第三秒就被划走？"),
        QStringLiteral("问题不在画面，而在开头那一句话：它没有给观众一个留下来的理由。"),
        QStringLiteral("今天我们拆解五种开头的写法：提问、反常识、给结果、制造冲突、直接点名观众。"),
        QStringLiteral("每一种我都会给你一个正面例子和一个反面例子，最后再给一个可以直接套用的模板。"),
        QStringLiteral("记住，钩子不是标题党，它承诺的东西，后面的内容一定要兑现。"),
    };
    QString script;
    // The sections differ just in their heading number; the body is the same five sentences each
    // time, so the section count sets the length.
    for (int section = 1; section <= 16; ++section) {
        script += QStringLiteral("【第 %1 段】\n").arg(section);
        for (const QString& beat : beats) {
            script += beat;
        }
        script += QStringLiteral("\n\n");
    }
    return script;
}

// Null means no value, while an empty literal would give a present, empty text. The tables hold
// narrow UTF-8 literals, hence the explicit conversion.
std::optional<QString> textOrNone(const char* text)
{
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

// The test is for presence, not for a nonzero number: an offset of 0 gives today, and a missing
// one gives no date.
std::optional<QDate> dayOrNone(const Week& week, std::optional<int> offset)
{
    return offset ? std::optional(week.day(*offset)) : std::nullopt;
}

// The fields are filled by position, so their order has to match Project's declaration. Progress
// goes in as 0 and is recalculated by write once the tasks are stored.
Project projectOf(const Week& week, const ProjectSeed& seed)
{
    return {projectId(seed.number), week.userId, QString::fromUtf8(seed.name), textOrNone(seed.description),
            seed.status, 0, dayOrNone(week, seed.startOffset), dayOrNone(week, seed.targetOffset), seed.tags,
            week.daysAgo(40), week.daysAgo(seed.updatedDaysAgo)};
}

// All milestones share the same creation and update times, so their order within a project rests
// on sortOrder.
Milestone milestoneOf(const Week& week, const MilestoneSeed& seed)
{
    return {milestoneId(seed.number), week.userId, projectId(seed.project), QString::fromUtf8(seed.title),
            std::nullopt, seed.status, dayOrNone(week, seed.targetOffset), seed.sortOrder, week.daysAgo(30),
            week.daysAgo(2)};
}

TaskItem taskOf(const Week& week, const TaskSeed& seed)
{
    // Adding the number as minutes gives each task its own creation time, in table order.
    const Instant created = week.daysAgo(10) + std::chrono::minutes(seed.number);
    std::optional<Instant> completedAt;
    if (seed.completed) {
        // A finished task was completed as many days ago as it was planned for: offset -3 gives
        // three days ago, and offset 0 gives now. The max keeps a completed task with a future day
        // from getting a completion time that lies ahead. This time also serves as the task's last
        // update; open tasks use their creation time.
        completedAt = week.daysAgo(std::max(0, -seed.dayOffset));
    }
    return {taskId(seed.number),
            week.userId,
            seed.project ? std::optional(projectId(*seed.project)) : std::nullopt,
            seed.content ? std::optional(contentId(*seed.content)) : std::nullopt,
            seed.milestone ? std::optional(milestoneId(*seed.milestone)) : std::nullopt,
            QString::fromUtf8(seed.title),
            textOrNone(seed.notes),
            week.day(seed.dayOffset),
            seed.priority,
            seed.completed,
            completedAt,
            created,
            completedAt.value_or(created)};
}

// Stores one item and then a publication for each of its platforms, which carry the item's id.
void insertContent(SqlConnection& sql, const Week& week, const ContentSeed& seed)
{
    const Instant created = week.daysAgo(5);
    ContentItem item;
    item.id = contentId(seed.number);
    item.userId = week.userId;
    item.projectId = seed.project ? std::optional(projectId(*seed.project)) : std::nullopt;
    item.title = QString::fromUtf8(seed.title);
    item.description = textOrNone(seed.description);
    item.notes = textOrNone(seed.notes);
    item.script = seed.longScript ? std::optional(longScriptText()) : std::nullopt;
    item.stage = seed.stage;
    // The main platform is the first of the reordered list, not the first one written in the
    // table. An empty list would have no first element to take.
    item.platform = inCanonicalOrder(seed.platforms).constFirst();
    item.plannedRecordDate = dayOrNone(week, seed.recordOffset);
    item.plannedPublishAt = dayOrNone(week, seed.publishOffset);
    item.createdAt = created;
    // All items are created at the same instant, so the minutes give each its own update time:
    // item 9 was changed last.
    item.updatedAt = created + std::chrono::minutes(seed.number);
    std::optional<Instant> published;
    // This one optional decides three things together: the item's publication time, each
    // publication's status and its actual time. Content 7 went out three days ago on all four
    // platforms; for the other items all of them stay planned without a time.
    if (seed.publishedDaysAgo) {
        published = week.daysAgo(*seed.publishedDaysAgo);
    }
    item.publishedAt = published;
    const DriftContentDataSource contents;
    contents.insert(sql, item);
    for (const ContentPlatform platform : seed.platforms) {
        // The id joins the item's id and the platform's enum value, so listing a platform twice in
        // a seed would produce the same id twice.
        contents.insertPublication(
            sql, PlatformPublication{.id = item.id + u'-' + QString::number(int(platform)),
                                     .userId = week.userId,
                                     .contentId = item.id,
                                     .platform = platform,
                                     .publicationStatus = published ? PublicationStatus::published
                                                                    : PublicationStatus::planned,
                                     .actualPublishTime = published,
                                     .createdAt = created,
                                     .updatedAt = created});
    }
}

InboxItem inboxItemOf(const Week& week, const InboxSeed& seed)
{
    // Item 6 was created six days ago and updated six hours later. The update stays in the past
    // for numbers from 1 up, as each adds a whole day of age but just one hour.
    const Instant created = week.daysAgo(seed.number);
    return InboxItem{.id = inboxId(seed.number),
                     .userId = week.userId,
                     .type = seed.type,
                     .title = QString::fromUtf8(seed.title),
                     .summary = QString::fromUtf8(seed.summary),
                     .discussionProcess = textOrNone(seed.discussionProcess),
                     .conclusion = textOrNone(seed.conclusion),
                     .sourceType = QString::fromUtf8(seed.sourceType),
                     .sourceLabel = textOrNone(seed.sourceLabel),
                     .tags = seed.tags,
                     .status = seed.status,
                     .convertedContentId = seed.convertedContent ? std::optional(contentId(*seed.convertedContent))
                                                                 : std::nullopt,
                     .createdAt = created,
                     .updatedAt = created + std::chrono::hours(seed.number)};
}

// One version of the draft made from the editor's meeting notes.
struct RevisionSeed {
    DraftRevisionSource source;
    // The feedback that led to this version, null for the first draft. It is ignored for a version
    // by the user, where insertConversion puts the service's own manual instruction.
    const char* instruction;
    const char* title;
    const char* hook;
    const char* script;
    QStringList topics;
};

// The editor's meeting notes half-way to content: the AI's first draft, its rewrite after feedback
// and a manual edit of that, which the session offers now.
const RevisionSeed conversionRevisions[] = {
    {DraftRevisionSource::ai, nullptr, "城市漫游第二集：老街区的午后",
     "弄堂里的一个下午，我们只拍了三个人。",
     "【开场】弄堂口的修车摊，师傅在补胎。\n【中段】裁缝铺里，老板娘一边踩缝纫机一边聊起这条街的三十年。\n"
     "【结尾】黄昏收摊，下一集预告：夜市。",
     {QStringLiteral("城市漫游"), QStringLiteral("老街区")}},
    {DraftRevisionSource::ai, "节奏再快一点，开头先放修车摊的声音，控制在六分钟以内。",
     "六分钟的老街区午后：修车摊、裁缝铺和一碗馄饨",
     "先听——打气筒的声音，这是老街区的下午三点。",
     "【0:00】只有声音：打气筒、自行车铃、远处的收音机。\n【0:15】修车摊师傅抬头：“这条街我修了二十年。”\n"
     "【1:30】裁缝铺保留原声对话，不加配乐。\n【4:30】馄饨摊收尾，片尾十秒预告夜市。",
     {QStringLiteral("城市漫游"), QStringLiteral("老街区"), QStringLiteral("慢生活")}},
    {DraftRevisionSource::user, nullptr, "六分钟的老街区午后：修车摊、裁缝铺和一碗馄饨",
     "先听——打气筒的声音，这是老街区的下午三点。",
     "【0:00】只有声音：打气筒、自行车铃、远处的收音机。\n【0:15】修车摊师傅抬头：“这条街我修了二十年。”\n"
     "【1:30】裁缝铺保留原声对话，不加配乐；删掉重复的空镜。\n【4:30】馄饨摊收尾，片尾十秒预告夜市。",
     {QStringLiteral("城市漫游"), QStringLiteral("老街区"), QStringLiteral("慢生活"), QStringLiteral("Vlog")}},
};

// Title, hook, script and topics change from version to version; the summary, cover title,
// platforms, project and origin are the same in all three.
ContentDraft conversionDraftOf(const Week& week, const InboxItem& item, const QString& sessionId,
                               const RevisionSeed& seed)
{
    ContentDraft draft;
    draft.title = QString::fromUtf8(seed.title);
    draft.summary = QStringLiteral("老街区的午后用慢镜头串联，压到六分钟以内。");
    draft.hook = QString::fromUtf8(seed.hook);
    draft.script = QString::fromUtf8(seed.script);
    draft.coverTitle = QStringLiteral("老街区的午后");
    draft.topics = seed.topics;
    draft.targetPlatforms = {ContentPlatform::douyin, ContentPlatform::bilibili};
    draft.projectId = projectId(1);
    // The source text is built from the inbox item itself, so edits to that seed carry over to the
    // drafts. The request id includes the session's id, which ties all versions to the one
    // conversion.
    draft.origin = ContentDraftOrigin{.sourceType = ContentSourceType::inbox,
                                      .sourceName = QStringLiteral("Qwen/qwen-plus"),
                                      .sourceAgent = QStringLiteral("Ostrel AI"),
                                      .originalUrl = std::nullopt,
                                      .rawSourceText = conversionSourceContext(item),
                                      .sourceRequestId = QStringLiteral("inbox-conversion:") + sessionId,
                                      .createdAt = week.daysAgo(2)};
    return draft;
}

// The discussion summary being processed has an active conversion with three revisions.
void insertConversion(SqlConnection& sql, const Week& week, const InboxItem& item)
{
    // The session starts without revisions or a current one; both are filled in below, before the
    // single insert at the end.
    ConversionSession session{.id = conversionId(1),
                              .userId = week.userId,
                              .inboxItemId = item.id,
                              .status = ConversionSessionStatus::active,
                              .currentRevisionId = {},
                              .convertedContentId = std::nullopt,
                              .revisions = {},
                              .createdAt = week.daysAgo(2),
                              .updatedAt = week.daysAgo(1)};
    int number = 0;
    for (const RevisionSeed& seed : conversionRevisions) {
        ++number;
        const bool manual = seed.source == DraftRevisionSource::user;
        // Numbers start at 1 and also set the id and the time: revision 3 was made two days ago
        // plus three hours, which is still before the session's last update one day ago.
        session.revisions.append(DraftRevision{
            .id = revisionId(number),
            .sessionId = session.id,
            .revisionNumber = number,
            .draft = conversionDraftOf(week, item, session.id, seed),
            .instruction = manual ? std::optional(InboxConversionService::manualInstruction) : textOrNone(seed.instruction),
            .source = seed.source,
            .createdAt = week.daysAgo(2) + std::chrono::hours(number)});
    }
    // The last row of conversionRevisions is the version on offer, so the table's order matters,
    // and it may not be empty.
    session.currentRevisionId = session.revisions.constLast().id;
    DriftConversionLocalDataSource().insert(sql, session);
}

// The brand's call notes were edited here and in the cloud at once.
void insertInboxConflict(SqlConnection& sql, const Week& week)
{
    const Instant changed = week.daysAgo(1);
    // The record names inbox item 6 by id. The snapshot holds the cloud's side of the conflict:
    // another title, and a summary with publication in early April and one shop, where the local
    // one has the end of March and two shoots.
    SyncRecord record{.resourceType = SyncResourceType::inboxItem,
                      .resourceId = inboxId(6),
                      .serverVersion = 3,
                      .syncStatus = SyncStatus::conflict,
                      .pendingOperation = SyncOperation::update,
                      .localRevision = 2,
                      .remoteSnapshotJson = QStringLiteral(
                          R"({"title":"周末探店合作方案（品牌方修订版）","summary":"发布时间改到四月初，只拍一家店。"})"),
                      .createdAt = changed,
                      .updatedAt = changed};
    // The store gets a clock set to the fixture's moment instead of the system's, so that it
    // shares the time the other rows are built from.
    SyncMetadataStore(std::make_shared<FakeClock>(week.now)).insert(sql, record);
}

// Shared by the provider's row and by apiKeys, so that the key is listed under a provider that
// exists.
const QString defaultProviderId = QStringLiteral("ai-provider-1767225600000000-seedqwen");

// This model holds date-times rather than instants, hence the conversion to UTC. Of the two
// callers, one passes true for isDefault.
AiProviderConfig providerOf(const Week& week, QString id, QString name, QString baseUrl, QString model, bool isDefault)
{
    const QDateTime added = instant::toUtcDateTime(week.daysAgo(30));
    return {std::move(id), week.userId, std::move(name), AiProviderType::openAiCompatible, std::move(baseUrl),
            std::move(model), true, isDefault, added, added};
}

void insertProviders(SqlConnection& sql, const Week& week)
{
    const DriftAiProviderConfigDataSource providers;
    providers.insert(sql, providerOf(week, defaultProviderId, QStringLiteral("Qwen"),
                                     QStringLiteral("https://dashscope.aliyuncs.com/compatible-mode/v1"),
                                     QStringLiteral("qwen-plus"), true));
    // This second provider has no entry in apiKeys, so the fixture has one provider with a key and
    // one without.
    providers.insert(sql, providerOf(week, QStringLiteral("ai-provider-1767225600000001-seeddeepseek"),
                                     QStringLiteral("DeepSeek"), QStringLiteral("https://api.deepseek.com"),
                                     QStringLiteral("deepseek-chat"), false));
}

} // namespace

namespace creator_week {

// The writer takes the id from here for every row it stores, so the records and the user cannot
// drift apart.
LocalUser user()
{
    return {QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000c1"), QStringLiteral("林晓雨"), QStringLiteral("林")};
}

void write(SqlConnection& sql, Instant now)
{
    // The day is the local one, because tasks and plans are kept by calendar day: at 20:00 UTC on
    // 4 May, a machine at UTC+8 gets 5 May as today, while now stays the same instant.
    const Week week{user().id, now, instant::toUtcDateTime(now).toLocalTime().date()};
    LocalUserDataSource().upsertCloudUser(sql, user(), week.daysAgo(40));
    for (const ProjectSeed& seed : projects) {
        DriftProjectDataSource().insert(sql, projectOf(week, seed));
    }
    for (const MilestoneSeed& seed : milestones) {
        DriftMilestoneDataSource().insert(sql, milestoneOf(week, seed));
    }
    // Content goes in before tasks and inbox items, since both can name it: task 6 points to
    // content 2, and inbox item 4 to content 7.
    for (const ContentSeed& seed : contents) {
        insertContent(sql, week, seed);
    }
    for (const TaskSeed& seed : tasks) {
        DriftTaskDataSource().insert(sql, taskOf(week, seed));
    }
    // Has to follow the tasks and milestones, because the projects were stored with a progress of
    // 0. It runs for every project, including those that have no tasks.
    for (const ProjectSeed& seed : projects) {
        DriftProjectProgressService().recalculateProject(sql, projectId(seed.number), week.userId);
    }
    for (const InboxSeed& seed : inboxItems) {
        const InboxItem item = inboxItemOf(week, seed);
        DriftInboxLocalDataSource().insert(sql, item);
        // One seed has this status, and insertConversion uses fixed session and revision ids. A
        // second processing item would repeat them, so it would need numbers of its own.
        if (seed.status == InboxStatus::processing) {
            insertConversion(sql, week, item);
        }
    }
    // Comes after the inbox loop, as the conflict refers to an item stored there.
    insertInboxConflict(sql, week);
    insertProviders(sql, week);
}

// Keys are returned to the caller rather than written with the provider rows, each paired with the
// id of the provider it belongs to.
QList<seed_fixtures::SeededApiKey> apiKeys()
{
    return {{defaultProviderId, QStringLiteral("sk-seeded-creator-week-7a3f")}};
}

} // namespace creator_week
