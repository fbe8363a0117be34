#include "features/content/recording/presentation/recording_mode_page_controller.h"

#include "core/utils/detached_task.h"
#include "features/content/recording/presentation/preference_texts.h"
#include "features/content/recording/presentation/default_preferences_saving.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/provider/recording_view_model.h"

namespace {

// The camera this system previews and records: the front one, mirrored.
const QString frontCameraText = QStringLiteral("前置镜像预览与成片");

} // namespace

RecordingModePageController::RecordingModePageController(QObject* parent) : QObject(parent)
{
    connect(&teleprompter_, &TeleprompterController::runningChanged, this, [this](bool running) {
        if (teleprompterRunning_ != running) {
            teleprompterRunning_ = running;
            emit changed();
        }
    });
}

void RecordingModePageController::setViewModel(RecordingViewModel* viewModel)
{
    if (viewModel_ == viewModel) {
        return;
    }
    disconnect(viewModelConnection_);
    viewModel_ = viewModel;
    if (viewModel_) {
        viewModelConnection_ =
            connect(viewModel_, &RecordingViewModel::changed, this, &RecordingModePageController::followViewModel);
    }
    followViewModel();
}

void RecordingModePageController::setPreferencesViewModel(RecordingPreferencesViewModel* viewModel)
{
    preferencesViewModel_ = viewModel;
    emit changed();
}

void RecordingModePageController::followViewModel()
{
    if (viewModel_) {
        const auto& loaded = viewModel_->preferences();
        if (loaded && loaded->userId != adoptedUserId_) {
            adoptedUserId_ = loaded->userId;
            working_ = loaded;
        }
        syncTeleprompter(viewModel_->state());
    }
    emit changed();
}

void RecordingModePageController::syncTeleprompter(RecordingViewState state)
{
    if (state == lastSyncedState_) {
        return;
    }
    lastSyncedState_ = state;
    // After the current event, so a view that appears with this state is attached by then.
    QMetaObject::invokeMethod(
        this,
        [this, state] {
            if (state == RecordingViewState::recording) {
                teleprompter_.start();
            } else if (state == RecordingViewState::review || state == RecordingViewState::failed
                       || state == RecordingViewState::ready) {
                teleprompter_.pause();
            }
        },
        Qt::QueuedConnection);
}

RecordingModePageController::Body RecordingModePageController::body() const
{
    if (!viewModel_) {
        return Body::Loading;
    }
    switch (viewModel_->state()) {
    case RecordingViewState::unsupported:
        return Body::Unsupported;
    case RecordingViewState::failed:
        return Body::Failure;
    case RecordingViewState::review:
        return Body::Review;
    case RecordingViewState::ready:
    case RecordingViewState::countdown:
    case RecordingViewState::recording:
    case RecordingViewState::stopping:
        return Body::Camera;
    case RecordingViewState::loading:
    case RecordingViewState::requestingPermissions:
    case RecordingViewState::initializing:
        break;
    }
    return Body::Loading;
}

bool RecordingModePageController::mustConfirmExit() const
{
    if (!viewModel_) {
        return false;
    }
    switch (viewModel_->state()) {
    case RecordingViewState::countdown:
    case RecordingViewState::recording:
    case RecordingViewState::stopping:
    case RecordingViewState::review:
        return true;
    default:
        return false;
    }
}

QString RecordingModePageController::loadingText() const
{
    const RecordingViewState state = viewModel_ ? viewModel_->state() : RecordingViewState::loading;
    if (state == RecordingViewState::requestingPermissions) {
        return QStringLiteral("正在请求相机与麦克风权限…");
    }
    if (state == RecordingViewState::initializing) {
        return QStringLiteral("正在准备相机…");
    }
    return QStringLiteral("正在读取口播稿…");
}

QString RecordingModePageController::failureText() const
{
    const QString message = viewModel_ ? viewModel_->errorMessage() : QString();
    return message.isEmpty() ? QStringLiteral("拍摄模式发生错误。") : message;
}

QString RecordingModePageController::statusText() const
{
    const std::chrono::seconds elapsed = viewModel_ ? viewModel_->elapsed() : std::chrono::seconds(0);
    return formatDuration(elapsed) + QStringLiteral(" · ") + frontCameraText;
}

QString RecordingModePageController::fontSizeText() const
{
    return preference_texts::whole(preferencesOrDefaults().fontSize);
}

QString RecordingModePageController::scrollSpeedText() const
{
    return preference_texts::whole(preferencesOrDefaults().scrollSpeed);
}

QString RecordingModePageController::formatDuration(std::chrono::seconds duration)
{
    const qint64 total = duration.count();
    return QStringLiteral("%1:%2").arg(total / 60 % 60, 2, 10, QChar(u'0')).arg(total % 60, 2, 10, QChar(u'0'));
}

void RecordingModePageController::edit(const TeleprompterPreferences::Changes& changes)
{
    if (!working_) {
        return;
    }
    working_ = working_->copyWith(changes);
    emit changed();
}

void RecordingModePageController::changeFontSize(double step)
{
    edit({.fontSize = teleprompter_ranges::fontSize.clamp(preferencesOrDefaults().fontSize + step)});
}

void RecordingModePageController::changeSpeed(double step)
{
    edit({.scrollSpeed = teleprompter_ranges::scrollSpeed.clamp(preferencesOrDefaults().scrollSpeed + step)});
}

void RecordingModePageController::toggleDisplaySettings()
{
    showDisplaySettings_ = !showDisplaySettings_;
    emit changed();
}

void RecordingModePageController::pressMainControl()
{
    if (!viewModel_) {
        return;
    }
    const RecordingViewState state = viewModel_->state();
    if (state == RecordingViewState::recording) {
        startDetached(viewModel_->stopRecording());
    } else if (state != RecordingViewState::stopping) {
        viewModel_->startCountdown(preferencesOrDefaults().countdownSeconds);
    }
}

void RecordingModePageController::cancelCountdown()
{
    if (viewModel_) {
        viewModel_->cancelCountdown();
    }
}

void RecordingModePageController::retry()
{
    if (viewModel_) {
        startDetached(viewModel_->retry());
    }
}

void RecordingModePageController::openSystemSettings()
{
    if (viewModel_) {
        startDetached([](QCoro::Task<bool> opening) -> QCoro::Task<> { co_await std::move(opening); }(
            viewModel_->openSystemSettings()));
    }
}

void RecordingModePageController::handleLifecycleState(int state)
{
    if (viewModel_) {
        startDetached(viewModel_->handleLifecycleState(Qt::ApplicationState(state)));
    }
}

void RecordingModePageController::saveAsDefault()
{
    if (working_) {
        startDetached(default_preferences_saving::saveWithNotice(preferencesViewModel_, *working_, this));
    }
}

void RecordingModePageController::requestExit()
{
    if (mustConfirmExit()) {
        emit exitConfirmationRequested();
    } else {
        emit closeRequested();
    }
}

void RecordingModePageController::confirmExit(bool discard)
{
    if (discard) {
        startDetached(discardAndLeave());
    }
}

QCoro::Task<> RecordingModePageController::discardAndLeave()
{
    QPointer<RecordingModePageController> self(this);
    if (viewModel_) {
        co_await viewModel_->discardSession();
    }
    if (self) {
        emit closeRequested();
    }
}
