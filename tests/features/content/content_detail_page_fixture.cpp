/*
 * Gives the content detail page something to run on: a teleprompter with no real window behind it,
 * and one item whose repositories answer from scripted values. The constructor hands the
 * controller callbacks that log to `calls` and return preset results, then fills the repositories,
 * then loads the view model. A test can therefore build the objects and go straight to the page,
 * changing an answer before the call that reads it.
 */
#include "content_detail_page_fixture.h"

#include "../planning/planning_fixture.h"
#include "support/coroutine_runner.h"

// A refusal throws before anything changes, so `opened` and the open flag stay as they were and no
// change is signalled.
QCoro::Task<> FakeTeleprompterWindow::open(RecordingSessionInput input)
{
    if (refusal) {
        throw TeleprompterWindowException(*refusal);
    }
    opened << input;
    open_ = true;
    emit changed();
    co_return;
}

QCoro::Task<> FakeTeleprompterWindow::close()
{
    open_ = false;
    emit changed();
    co_return;
}

QCoro::Task<> FakeTeleprompterWindow::setClickThrough(bool enabled)
{
    clickThrough_ = enabled;
    emit changed();
    co_return;
}

ContentItem ContentDetailPageObjects::sampleItem(const QString& title)
{
    ContentItem item;
    item.id = contentId;
    item.userId = userA;
    item.projectId = QStringLiteral("p1");
    item.title = title;
    item.stage = ContentStage::awaitingRecording;
    item.script = QStringLiteral("  第一句。\n\n第二句。  ");
    item.topics = {QStringLiteral("a"), QStringLiteral("b")};
    item.plannedRecordDate = QDate(2025, 3, 7);
    PlatformPublication douyin;
    douyin.contentId = contentId;
    douyin.platform = ContentPlatform::douyin;
    douyin.originalUrl = QStringLiteral("https://example.com/v/1");
    item.publications = {douyin};
    return item;
}

ContentDetailPageObjects::ContentDetailPageObjects(QString title)
    : controller(
          ContentDetailPageController::Services{
              viewModel, window,
              [this]() -> QCoro::Task<std::optional<TeleprompterPreferences>> {
                  calls << QStringLiteral("preferences");
                  co_return preferences;
              },
              [this](QString location) -> QCoro::Task<QVariant> {
                  calls << QStringLiteral("open:") + location;
                  co_return recordingResult;
              },
              // Merging never creates an item.
              ContentImportServices{parser, {}, clock}},
          clock,
          [this]() -> QCoro::Task<> {
              calls << QStringLiteral("sync");
              co_return;
          })
{
    signIn();
    // The same item answers the load and a save, so a save leaves the data as it was unless a test
    // scripts another answer.
    contents.byId.value = sampleItem(title);
    contents.saved.value = sampleItem(title);
    projects.all.value = {sampleProject(QStringLiteral("p1")), sampleProject(QStringLiteral("p2"))};
    tasks.forContent.value = {openTask(QStringLiteral("t1"), today)};
    ContentSource source;
    source.id = QStringLiteral("s1");
    source.contentId = contentId;
    source.sourceType = ContentSourceType::paste;
    source.sourceName = QStringLiteral("周报");
    source.rawSourceText = QStringLiteral("标题：Kyoto");
    sources.forContent.value = source;
    // The answers above must be in place first, because this load reads them.
    await(viewModel.load());
}

ContentDetailPageObjects::~ContentDetailPageObjects()
{
    // Runs while the members the view model refers to still exist.
    viewModel.dispose();
}
