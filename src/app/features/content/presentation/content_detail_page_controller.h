#pragma once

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
// tasks' workflow works beside it on the same view model. Saving checks the title, the links and
// that a platform is on, then saves and confirms (every list that shows the item follows the
// save's announcement); a failure is told as the page's notice and the form keeps its values.
// Recording needs a script and saves first (without the confirmation); then it opens the floating
// teleprompter where there is one, else the recording route, and after a recording that changed
// the item it loads the item again and takes its stage into the form. Every step after a wait
// stops silently once the controller (the page) is gone. Notices go out as `notice`.
class ContentDetailPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the content detail page's controller with the page.")
    Q_PROPERTY(ContentDetailViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(ContentDetailForm* form READ form CONSTANT)
    Q_PROPERTY(PublicationEditors* publications READ publications CONSTANT)
    Q_PROPERTY(ContentTaskWorkflow* taskWorkflow READ taskWorkflow CONSTANT)
    Q_PROPERTY(ContentImportHost* contentImport READ contentImport CONSTANT)
    Q_PROPERTY(TeleprompterWindowService* teleprompterWindow READ teleprompterWindow CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY changed)
    Q_PROPERTY(ContentSourceSummary source READ source NOTIFY changed)

public:
    enum class Body { Loading, Failure, Content };
    Q_ENUM(Body)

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

    ContentDetailPageController(Services services, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    ContentDetailViewModel* viewModel() const { return &viewModel_; }
    ContentDetailForm* form() { return &form_; }
    PublicationEditors* publications() { return &publications_; }
    ContentTaskWorkflow* taskWorkflow() { return &taskWorkflow_; }
    ContentImportHost* contentImport() { return &import_; }
    TeleprompterWindowService* teleprompterWindow() const { return &window_; }
    Body body() const;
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

signals:
    void notice(const QString& message, bool problem);

private:
    void showLoaded();
    // True when the item was saved.
    [[nodiscard]] QCoro::Task<bool> saveForm(bool showSuccess);
    [[nodiscard]] QCoro::Task<> record();
    [[nodiscard]] QCoro::Task<> importIntoItem();
    [[nodiscard]] QCoro::Task<> openTeleprompterWindow();
    [[nodiscard]] QCoro::Task<> recordInRoute();
    [[nodiscard]] QCoro::Task<> takeRecordingReturn(RecordingReturn result);

    ContentDetailViewModel& viewModel_;
    TeleprompterWindowService& window_;
    Services services_;
    ContentDetailForm form_;
    PublicationEditors publications_;
    ContentTaskWorkflow taskWorkflow_;
    ContentImportHost import_;
};
