#pragma once

#include "../planning/view_model_fixture.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/presentation/content_detail_page_controller.h"
#include "features/content/provider/content_detail_view_model.h"
#include "features/content/recording/service/teleprompter_window_service.h"
#include "features/content/repository/content_source_repository.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

class FakeContentSourceRepository final : public ContentSourceRepository {
public:
    QCoro::Task<std::optional<ContentSource>> getForContent(QString) override { return forContent.answer(); }

    ScriptedAnswers<std::optional<ContentSource>> forContent;
};

// A floating window that opens at once (or refuses with `refusal`) and keeps what it was given.
class FakeTeleprompterWindow final : public TeleprompterWindowService {
    Q_OBJECT

public:
    bool isOpen() const override { return open_; }
    bool clickThrough() const override { return clickThrough_; }
    bool isSupported() const override { return supported; }
    QCoro::Task<> open(RecordingSessionInput input) override;
    QCoro::Task<> close() override;
    QCoro::Task<> setClickThrough(bool enabled) override;

    bool supported = true;
    std::optional<QString> refusal;
    QList<RecordingSessionInput> opened;
    bool open_ = false;
    bool clickThrough_ = false;
};

// The detail page's objects over scripted repositories, signed in as user A: the item "c1" (on
// douyin, with a script) of project "p1", two projects, one linked task and a pasted origin,
// loaded. The page's collaborators (the sync pass among them) count their calls in `calls`.
struct ContentDetailPageObjects : ViewModelFixture {
    static inline const QString contentId = QStringLiteral("c1");
    static inline const QString longTitle = QStringLiteral(
        "二〇二六年春季城市漫游系列短视频：从选题调研、脚本打磨、外景拍摄到后期剪辑与多平台发布的完整流程");

    explicit ContentDetailPageObjects(QString title = QStringLiteral("Kyoto"));
    ~ContentDetailPageObjects();

    static ContentItem sampleItem(const QString& title);

    FakeContentSourceRepository sources;
    FakeTeleprompterWindow window;
    std::optional<TeleprompterPreferences> preferences = TeleprompterPreferences{};
    // What the recording route is closed with.
    QVariant recordingResult;
    QStringList calls;
    ContentImportParser parser{*clock};
    ContentDetailViewModel viewModel{
        session, contentId, ContentDetailViewModel::Repositories{contents, projects, milestones, tasks, sources},
        taskChanges, changes};
    ContentDetailPageController controller;
};
