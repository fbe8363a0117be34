/*
 * Checks how an import is laid over an existing item: which fields are taken by default, which
 * ones conflict, and what the merged draft holds. The cases start from one full item and a draft
 * that repeats its values, so nothing is left to decide until a small lambda alters a field on one
 * side. Merged drafts are compared as lists of lines, ten for the import fields and a last one for
 * the values the item keeps. The last two tests put the same rules behind a selection, which
 * starts from the defaults, takes in edits and answers, and then tells the merge what to take.
 */
#include "features/content/ingestion/service/content_import_merger.h"
#include "features/content/ingestion/service/content_import_selection.h"
#include "support/test_runner.h"

#include <QTest>

#include <functional>

using namespace content_import_merger;

namespace {

using ItemChange = std::function<void(ContentItem&)>;
using DraftChange = std::function<void(ContentDraft&)>;
using Fields = QList<ContentImportField>;

// The content id repeats the id that fullItem() gives its item. Members not named here keep their
// defaults.
PlatformPublication publicationOn(ContentPlatform platform)
{
    return PlatformPublication{.contentId = QStringLiteral("content-1"), .platform = platform};
}

// Every import field filled; published on bilibili, then douyin.
ContentItem fullItem()
{
    ContentItem item;
    item.id = QStringLiteral("content-1");
    item.userId = QStringLiteral("user-1");
    item.projectId = QStringLiteral("project-1");
    item.title = QStringLiteral("Kyoto");
    item.subtitle = QStringLiteral("at dawn");
    item.description = QStringLiteral("Why we go");
    // Type, stage, project and recording day are spelled out again in itemOwnLine, so a change to
    // one of them here needs the same change there.
    item.contentType = ContentType::longVideo;
    item.stage = ContentStage::editing;
    item.hook = QStringLiteral("5 a.m.");
    item.script = QStringLiteral("We wake up");
    item.visualPlan = QStringLiteral("Handheld");
    item.coverTitle = QStringLiteral("Dawn");
    item.coverSubtitle = QStringLiteral("Kyoto");
    item.topics = {QStringLiteral("travel"), QStringLiteral("旅行")};
    item.plannedRecordDate = QDate(2024, 5, 3);
    item.notes = QStringLiteral("Bring a jacket");
    // The order matters: aMergeKeepsWhatTheItemOwns expects the merged platforms as bilibili, then
    // douyin.
    item.publications = {publicationOn(ContentPlatform::bilibili), publicationOn(ContentPlatform::douyin)};
    return item;
}

// An import that repeats the item's values.
ContentDraft sameDraft()
{
    // Copying from the item keeps the two sides equal when fullItem() changes. Type, stage,
    // project and recording day are not copied, so a merge has to fetch them from the item.
    const ContentItem item = fullItem();
    ContentDraft draft;
    draft.title = item.title;
    draft.subtitle = item.subtitle;
    // The same text goes by two names: description in the item, summary in the draft.
    draft.summary = item.description;
    draft.hook = item.hook;
    draft.script = item.script;
    draft.visualPlan = item.visualPlan;
    draft.coverTitle = item.coverTitle;
    draft.coverSubtitle = item.coverSubtitle;
    draft.topics = item.topics;
    // One platform against the item's two, so a merge that took the import's platforms would be
    // noticed.
    draft.targetPlatforms = {ContentPlatform::douyin};
    draft.notes = item.notes;
    draft.origin.sourceType = ContentSourceType::paste;
    draft.origin.rawSourceText = QStringLiteral("raw");
    draft.origin.sourceRequestId = QStringLiteral("paste-1");
    return draft;
}

// Every import field different from the item's.
ContentDraft otherDraft()
{
    // Starting from sameDraft() leaves platforms and origin as they are there, so the two drafts
    // differ in the ten import fields alone.
    ContentDraft draft = sameDraft();
    draft.title = QStringLiteral("Osaka");
    draft.subtitle = QStringLiteral("at night");
    draft.summary = QStringLiteral("Food");
    draft.hook = QStringLiteral("11 p.m.");
    draft.script = QStringLiteral("We eat");
    draft.visualPlan = QStringLiteral("Tripod");
    draft.coverTitle = QStringLiteral("Night");
    draft.coverSubtitle = QStringLiteral("Osaka");
    draft.topics = {QStringLiteral("food")};
    draft.notes = QStringLiteral("Cash only");
    return draft;
}

// The ten fields and the item-side values a merge must keep, one line each.
QStringList linesOf(const ContentDraft& draft)
{
    // The order is part of the contract: tests cut off the first ten lines with mid(0, 10) and
    // read the item's values with last(). An absent text becomes "-", which keeps it apart from a
    // text that is present but empty. A missing recording day gives an invalid date, which prints
    // as nothing.
    return {
        draft.title,
        draft.subtitle.value_or(QStringLiteral("-")),
        draft.summary.value_or(QStringLiteral("-")),
        draft.hook.value_or(QStringLiteral("-")),
        draft.script.value_or(QStringLiteral("-")),
        draft.visualPlan.value_or(QStringLiteral("-")),
        draft.coverTitle.value_or(QStringLiteral("-")),
        draft.coverSubtitle.value_or(QStringLiteral("-")),
        draft.topics.join(u','),
        draft.notes.value_or(QStringLiteral("-")),
        toStorage(draft.contentType) + u'/' + toStorage(draft.initialStage) + u'/' +
            draft.projectId.value_or(QStringLiteral("-")) + u'/' +
            draft.plannedRecordDate.value_or(QDate()).toString(Qt::ISODate),
    };
}

// The last line of linesOf() for fullItem(): longVideo, editing, project-1 and 3 May 2024, joined
// by slashes.
const QString itemOwnLine = QStringLiteral("long_video/editing/project-1/2024-05-03");

} // namespace

// The test's data columns are stored and fetched by meta type, so the types used as columns are
// declared to Qt.
Q_DECLARE_METATYPE(ContentImportField)
Q_DECLARE_METATYPE(ItemChange)
Q_DECLARE_METATYPE(DraftChange)

// What an import may replace in an existing item, and the merged draft.
class ContentImportMergerTest : public QObject {
    Q_OBJECT

private slots:
    // Each row changes the full item, the repeating draft or both, and names the fields expected
    // as defaults and as conflicts. The expected lists are compared in order, so a row has to name
    // its fields in the order in which the functions return them.
    void defaultsAndConflicts_data()
    {
        QTest::addColumn<ItemChange>("changeItem");
        QTest::addColumn<DraftChange>("changeDraft");
        QTest::addColumn<Fields>("defaults");
        QTest::addColumn<Fields>("conflicts");
        const ItemChange sameItem = [](ContentItem&) {};
        const DraftChange same = [](ContentDraft&) {};

        QTest::newRow("the same values") << sameItem << same << Fields() << Fields();
        // Three ways of being blank count alike: a text of spaces, an absent text and an empty
        // topic list. The draft still has a value for each, so all three are taken by default.
        QTest::newRow("a blank item field is filled")
            << ItemChange([](ContentItem& i) {
                   i.subtitle = QStringLiteral("   ");
                   i.hook.reset();
                   i.topics.clear();
               })
            << same << Fields{ContentImportField::subtitle, ContentImportField::hook, ContentImportField::topics}
            << Fields();
        // The hook is blank on both sides, while notes and topics are filled in the item and
        // missing in the import. In neither case is there anything to take, so an import does not
        // erase a value by default or ask about it.
        QTest::newRow("a blank import field is neither")
            << ItemChange([](ContentItem& i) { i.hook.reset(); })
            << DraftChange([](ContentDraft& d) {
                   d.hook = QStringLiteral(" \n ");
                   d.notes.reset();
                   d.topics.clear();
               })
            << Fields() << Fields();
        // "kyoto" differs from "Kyoto" in case and the script by one space at its end. Both are
        // conflicts, so the comparison neither folds case nor trims.
        QTest::newRow("texts compare exactly")
            << sameItem
            << DraftChange([](ContentDraft& d) {
                   d.title = QStringLiteral("kyoto");
                   d.script = QStringLiteral("We wake up ");
               })
            << Fields() << Fields{ContentImportField::title, ContentImportField::script};
        // Topics are compared as a list, not as a set: the same two words reversed are a conflict.
        QTest::newRow("topics in another order")
            << sameItem << DraftChange([](ContentDraft& d) { std::reverse(d.topics.begin(), d.topics.end()); })
            << Fields() << Fields{ContentImportField::topics};
        QTest::newRow("the summary is the description")
            << ItemChange([](ContentItem& i) { i.description.reset(); }) << same
            << Fields{ContentImportField::summary} << Fields();
    }

    void defaultsAndConflicts()
    {
        QFETCH(ItemChange, changeItem);
        QFETCH(DraftChange, changeDraft);
        QFETCH(Fields, defaults);
        QFETCH(Fields, conflicts);
        ContentItem item = fullItem();
        changeItem(item);
        ContentDraft draft = sameDraft();
        changeDraft(draft);

        QCOMPARE(defaultImportedFields(item, draft), defaults);
        // The fetched variable of the same name hides the function, so the call needs its
        // namespace.
        QCOMPARE(content_import_merger::conflicts(item, draft), conflicts);
    }

    void aMergeTakesOnlyTheChosenFields()
    {
        const ContentItem item = fullItem();
        // With no field chosen the ten values come from the item, although otherDraft() differs in
        // all of them.
        const ContentDraft mergedNothing = merge(item, otherDraft(), {});
        // The eleventh line of sameDraft() is cut off because that draft never sets the item's own
        // values; the line expected from the item takes its place.
        QCOMPARE(linesOf(mergedNothing), linesOf(sameDraft()).mid(0, 10) << itemOwnLine);
        // The origin describes the import, so it comes along even when none of its fields is
        // taken.
        QCOMPARE(mergedNothing.origin, otherDraft().origin);

        // Two fields of ten are chosen; title and notes stand for those left out and keep the
        // item's values.
        const ContentDraft mergedSome =
            merge(item, otherDraft(), {ContentImportField::summary, ContentImportField::topics});
        QCOMPARE(mergedSome.summary, otherDraft().summary);
        QCOMPARE(mergedSome.topics, otherDraft().topics);
        QCOMPARE(mergedSome.title, item.title);
        QCOMPARE(mergedSome.notes, item.notes);
    }

    // Every field chosen still leaves type, stage, project, recording day and platforms alone.
    void aMergeKeepsWhatTheItemOwns()
    {
        const QSet<ContentImportField> everything(allContentImportFields.begin(), allContentImportFields.end());
        // The import disagrees with the item on type, project and recording day, so taking any of
        // them would change the last line.
        ContentDraft imported = otherDraft();
        imported.contentType = ContentType::imageText;
        imported.projectId = QStringLiteral("project-2");
        imported.plannedRecordDate = QDate(2025, 1, 1);
        imported.subtitle.reset();

        const ContentDraft merged = merge(fullItem(), imported, everything);
        QCOMPARE(linesOf(merged).mid(0, 10), linesOf(imported).mid(0, 10));
        // A chosen field is taken even when the import lacks it: the item's "at dawn" gives way to
        // no value instead of staying.
        QCOMPARE(merged.subtitle, std::nullopt);
        QCOMPARE(linesOf(merged).last(), itemOwnLine);
        // The platforms are read from the item's publications in their order, not from the import,
        // which names douyin alone.
        QCOMPARE(merged.targetPlatforms, (QList{ContentPlatform::bilibili, ContentPlatform::douyin}));

        // Without publications there is no list to read, and the item's single platform is used in
        // its place.
        ContentItem unpublished = fullItem();
        unpublished.publications.clear();
        unpublished.platform = ContentPlatform::xiaohongshu;
        QCOMPARE(merge(unpublished, imported, everything).targetPlatforms, QList{ContentPlatform::xiaohongshu});
    }

    void thePreviewStartsFromTheDefaults()
    {
        ContentItem item = fullItem();
        item.notes.reset();
        const ContentImportSelection merging = ContentImportSelection::forMerge(item, otherDraft());
        QCOMPARE(merging.useImported(), QSet{ContentImportField::notes});
        // All ten fields differ from the item. Notes, blank in the item, is a default, which
        // leaves 10 - 1 = 9 conflicts.
        QCOMPARE(merging.conflicts().size(), 9);

        // With no item to compare against, all ten fields are taken and none can conflict.
        const ContentImportSelection creating = ContentImportSelection::forCreate();
        QCOMPARE(creating.useImported().size(), 10);
        QVERIFY(creating.conflicts().isEmpty());
    }

    // An edit made in the preview reaches the item, on a conflicting field as on any other; a later
    // "keep" answer still wins.
    void anEditInThePreviewReachesTheItem()
    {
        const ContentItem item = fullItem();
        ContentDraft edited = sameDraft();
        ContentImportSelection selection = ContentImportSelection::forMerge(item, edited);
        // The draft repeats the item, so there is no default to start from; what is chosen below
        // comes from the edits alone.
        QVERIFY(selection.useImported().isEmpty());

        edited.hook = QStringLiteral("Edited hook");
        // Changing the draft's text does not choose the field by itself. The selection has to be
        // told of the edit, or the merge would keep the item's hook.
        selection.markEdited(ContentImportField::hook);
        edited.title = QStringLiteral("Edited title");
        selection.markEdited(ContentImportField::title);
        // The answer comes after the edit and takes the title out of the chosen set again, so the
        // merged title stays "Kyoto" although the draft says otherwise.
        selection.choose(ContentImportField::title, false);

        const ContentDraft merged = merge(item, edited, selection.useImported());
        QCOMPARE(merged.hook, std::optional(QStringLiteral("Edited hook")));
        QCOMPARE(merged.title, item.title);
    }
};

CORVADI_TEST(ContentImportMergerTest)
#include "content_import_merger_test.moc"
