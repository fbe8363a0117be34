#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/page_controller.h"
#include "features/content/ingestion/presentation/content_import_host.h"
#include "features/content/presentation/content_detail_form.h"
#include "features/content/presentation/content_source_summary.h"
#include "features/content/presentation/content_task_workflow.h"
#include "features/content/presentation/publication_editors.h"
#include "features/content/recording/model/recording_return.h"
#include "features/content/recording/model/teleprompter_preferences.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ContentDetailViewModel;
class TeleprompterWindowService;
Q_MOC_INCLUDE("features/content/provider/content_detail_view_model.h")
Q_MOC_INCLUDE("features/content/recording/service/teleprompter_window_service.h")

// What the content detail page does besides its layout: it fills the form and the publication
// editors once the item has loaded, saves both in one step, and starts recording; the production
// tasks' workflow runs its actions as this page's, on the same view model, and asks its question
// through the page's one `confirmation` host, as the publication editors do. Saving checks the
// title, the links and that a platform is on, then saves and confirms (every list that shows the
// item follows the save's announcement); a failure is told as the page's problem notice and the
// form keeps its values. Recording needs a script and saves first (without the confirmation);
// then it opens the floating teleprompter where there is one, else the recording route, and after
// a recording that changed the item it loads the item again and takes its stage into the form.
// Every action's outcome is told once as `actionFinished`; every step after a wait stops silently
// once the controller (the page) is gone. The page shows loading until the item first loads, and a
// failure when it cannot be loaded; a refresh syncs, then loads the item again.
class ContentDetailPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the content detail page's controller with the page.")
    Q_PROPERTY(ContentDetailViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(ContentDetailForm* form READ form CONSTANT)
    Q_PROPERTY(PublicationEditors* publications READ publications CONSTANT)
    Q_PROPERTY(ContentTaskWorkflow* taskWorkflow READ taskWorkflow CONSTANT)
    Q_PROPERTY(ContentImportHost* contentImport READ contentImport CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)
    Q_PROPERTY(TeleprompterWindowService* teleprompterWindow READ teleprompterWindow CONSTANT)
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY changed)
    Q_PROPERTY(ContentSourceSummary source READ source NOTIFY changed)

public:
    // The user's teleprompter defaults, loaded first when not yet there; none when they can't be.
    using PreferencesLoader = std::function<QCoro::Task<std::optional<TeleprompterPreferences>>()>;
    // Opens a location and completes with the value its page was closed with.
    using RouteOpener = std::function<QCoro::Task<QVariant>(QString location)>;

    struct Services {
        ContentDetailViewModel& viewModel;
        TeleprompterWindowService& teleprompterWindow;
        PreferencesLoader loadPreferences;
        RouteOpener openRoute;
        ContentImportServices import;
    };

    static inline const QString savedNotice = QStringLiteral("内容资产已保存。");
    static inline const QString noPlatformNotice = QStringLiteral("至少启用一个发布平台。");
    static inline const QString foreignTasksNotice =
        QStringLiteral("这篇内容的制作任务已经属于另一个项目，请先调整任务后再关联。");
    static inline const QString saveFailedNotice = QStringLiteral("保存失败，请重试。");
    static inline const QString noScriptNotice = QStringLiteral("当前内容还没有口播稿，请先填写口播稿。");
    static inline const QString preferencesMissingNotice = QStringLiteral("提词器设置尚未就绪，请稍后重试。");
    static inline const QString windowOpenedNotice =
        QStringLiteral("悬浮提词器已打开。录制请使用 ZV1、OBS 或 QuickTime。");

    ContentDetailPageController(Services services, std::shared_ptr<Clock> clock, SyncPass syncPass = {},
                                QObject* parent = nullptr);

    ContentDetailViewModel* viewModel() const { return &viewModel_; }
    ContentDetailForm* form() { return &form_; }
    PublicationEditors* publications() { return &publications_; }
    ContentTaskWorkflow* taskWorkflow() { return &taskWorkflow_; }
    ContentImportHost* contentImport() { return &import_; }
    ConfirmationHost* confirmation() { return &confirmation_; }
    TeleprompterWindowService* teleprompterWindow() const { return &window_; }
    bool hasSource() const;
    ContentSourceSummary source() const;

    // The notices of a recording's return, joined without a separator; empty when there are none.
    static QString recordingReturnMessage(const RecordingReturn& result);

    Q_INVOKABLE void save();
    Q_INVOKABLE void startRecording();
    // The paste dialog, then the import preview merging into the item; the merged fields fill the
    // form, which is saved at once.
    Q_INVOKABLE void importScript();
    // The banner's buttons; their failures are not reported.
    Q_INVOKABLE void restoreMouseControl();
    Q_INVOKABLE void closeTeleprompter();

protected:
    State currentState() const override;
    QCoro::Task<> reloadLocal() override;

private:
    void showLoaded();
    // Fails with the sentence to show (none when the fields show their errors).
    [[nodiscard]] QCoro::Task<> saveForm();
    // These complete with the plain notice to show (empty for none).
    [[nodiscard]] QCoro::Task<QString> record();
    [[nodiscard]] QCoro::Task<QString> importIntoItem();
    [[nodiscard]] QCoro::Task<QString> openTeleprompterWindow();
    [[nodiscard]] QCoro::Task<> recordInRoute();
    [[nodiscard]] QCoro::Task<> takeRecordingReturn(RecordingReturn result);

    ContentDetailViewModel& viewModel_;
    TeleprompterWindowService& window_;
    Services services_;
    // Before the parts that ask through it, so it outlives them.
    ConfirmationHost confirmation_;
    ContentDetailForm form_;
    PublicationEditors publications_;
    ContentTaskWorkflow taskWorkflow_;
    ContentImportHost import_;
};
