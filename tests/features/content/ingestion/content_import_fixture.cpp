/*
 * Supplies ready-made values for import tests and a host whose creation step is scripted. Drafts
 * given to the host and problems it reports end up in lists a test can inspect.
 */
#include "content_import_fixture.h"

ContentImportParseResult parsedManuscript()
{
    ContentDraft draft;
    draft.title = QStringLiteral("早起的第一小时");
    draft.hook = QStringLiteral("你每天醒来第一件事是什么？");
    draft.script = QStringLiteral("第一段\n\n第二段");
    draft.topics = {QStringLiteral("效率"), QStringLiteral("早起")};
    draft.targetPlatforms = {ContentPlatform::douyin};
    draft.origin.sourceType = ContentSourceType::paste;
    draft.origin.rawSourceText = QStringLiteral("标题：早起的第一小时\r\nHook：你每天醒来第一件事是什么？");
    draft.origin.sourceRequestId = QStringLiteral("paste-1714608000000000");
    // This is 2024-05-02 00:00 UTC, and the request id above ends in the same count of
    // microseconds.
    draft.origin.createdAt = instant::fromMicroseconds(1714608000000000);
    return {draft, {QStringLiteral("未归类的段落已追加到口播稿，原文仍完整保留。")}};
}

ContentItem existingItem()
{
    ContentItem item;
    item.id = QStringLiteral("content-1");
    item.userId = QStringLiteral("user-1");
    item.title = QStringLiteral("早起的第一小时");
    item.subtitle = QStringLiteral("一个实验");
    item.hook = QStringLiteral("旧的开头");
    item.script = QStringLiteral("旧的口播稿");
    item.contentType = ContentType::longVideo;
    item.stage = ContentStage::editing;
    item.platform = ContentPlatform::bilibili;
    return item;
}

QList<Project> twoProjects()
{
    Project first;
    first.id = QStringLiteral("p1");
    first.name = QStringLiteral("晨间系列");
    Project second;
    second.id = QStringLiteral("p2");
    second.name = QStringLiteral("读书笔记");
    return {first, second};
}

// The callbacks capture this, so the fixture must stay in place while the host is used. The clock
// starts at 09:00 UTC, nine hours after the manuscript's time.
ImportHostFixture::ImportHostFixture()
    : clock(std::make_shared<FakeClock>(instant::fromMicroseconds(1714640400000000)))
    , host(std::make_unique<ContentImportHost>(
          [this](ContentDraft draft) {
              // Recorded before the answer is asked for, so the draft is noted whatever the
              // outcome.
              createdDrafts << draft;
              return creation.answer();
          },
          clock, [this](const QString& problem) { problems << problem; }))
{
    creation.value.content.id = QStringLiteral("created-1");
}
