/*
 * Connects the recording view model, the teleprompter and the page's own preference edits for one
 * visit. A change in the view model first fills the working copy if its user is new, then queues
 * the teleprompter's start or pause, and at last emits `changed` so the page reads its derived
 * properties again. Quick adjustments touch only the working copy until it is saved as the
 * default. Work that takes time runs as detached coroutines or as a page action, and the way out
 * waits for the user's answer while a session could be lost.
 */
#include "features/content/recording/presentation/recording_mode_page_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "core/utils/life_guard.h"
#include "core/view_model/confirmation.h"
#include "features/content/recording/presentation/default_preferences_saving.h"
#include "features/content/recording/presentation/preference_texts.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/provider/recording_view_model.h"

namespace {

// The camera this system previews and records: the front one, mirrored.
const QString frontCameraText = QStringLiteral("前置镜像预览与成片");

// Asked before a countdown, a recording or its review is dropped.
Confirmation exitQuestion()
{
    return {.title = QStringLiteral("放弃本次拍摄？"),
            .message = QStringLiteral("正在录制或尚未完成的视频会被删除，Content 状态不会改变。"),
            .confirmText = QStringLiteral("放弃"),
            .cancelText = QStringLiteral("继续拍摄")};
}

} // namespace

RecordingModePageController::RecordingModePageController(std::unique_ptr<RecordingViewModel> viewModel,
                                                         RecordingPreferencesViewModel& preferences, QObject* parent)
    : PageController(parent), viewModel_(std::move(viewModel)), preferencesViewModel_(preferences)
{
    // Keeps a copy of the running flag, so the page hears of it through the same `changed` signal
    // as its other properties.
    connect(&teleprompter_, &TeleprompterController::runningChanged, this, [this](bool running) {
        if (teleprompterRunning_ != running) {
            teleprompterRunning_ = running;
            emit changed();
        }
    });
    connect(viewModel_.get(), &RecordingViewModel::changed, this, &RecordingModePageController::followViewModel);
    // Takes in what the view model already holds, since the connection above reports only later
    // changes.
    followViewModel();
}

void RecordingModePageController::followViewModel()
{
    const auto& loaded = viewModel_->preferences();
    // An empty `adoptedUserId_` differs from every id, so the first loaded preferences are taken.
    // Later ones for the same user are skipped, or they would overwrite edits not yet saved.
    if (loaded && loaded->userId != adoptedUserId_) {
        adoptedUserId_ = loaded->userId;
        working_ = loaded;
    }
    syncTeleprompter(viewModel_->state());
    // Emitted even when nothing was adopted, because the state flags and texts read straight from
    // the view model.
    emit changed();
}

void RecordingModePageController::syncTeleprompter(RecordingViewState state)
{
    // The view model may report changes without a new state. Acting on those again would undo a
    // teleprompter the user toggled by hand in the meantime.
    if (state == lastSyncedState_) {
        return;
    }
    lastSyncedState_ = state;
    // After the current event, so a view that appears with this state is attached by then.
    QMetaObject::invokeMethod(
        this,
        [this, state] {
            // Uses the state captured when the call was queued, so quick transitions replay in
            // order. Loading, countdown, stopping and the other states not named here leave the
            // teleprompter as it is. With `this` as the context object, the call is dropped if the
            // controller is destroyed first.
            if (state == RecordingViewState::recording) {
                teleprompter_.start();
            } else if (state == RecordingViewState::review || state == RecordingViewState::failed
                       || state == RecordingViewState::ready) {
                teleprompter_.pause();
            }
        },
        Qt::QueuedConnection);
}

PageController::State RecordingModePageController::currentState() const
{
    switch (viewModel_->state()) {
    case RecordingViewState::unsupported:
    case RecordingViewState::failed:
        return State::Failure;
    case RecordingViewState::ready:
    case RecordingViewState::countdown:
    case RecordingViewState::recording:
    case RecordingViewState::stopping:
    case RecordingViewState::review:
        return State::Content;
    case RecordingViewState::loading:
    case RecordingViewState::requestingPermissions:
    case RecordingViewState::initializing:
        // Leaves the switch for the loading result. Having no default label lets the compiler warn
        // when a new state is not sorted here.
        break;
    }
    return State::Loading;
}

QCoro::Task<> RecordingModePageController::reloadLocal()
{
    co_await viewModel_->retry();
}

bool RecordingModePageController::mustConfirmExit() const
{
    switch (viewModel_->state()) {
    case RecordingViewState::countdown:
    case RecordingViewState::recording:
    case RecordingViewState::stopping:
    case RecordingViewState::review:
        return true;
    // A state added later lands here and would let the page close without a question, so list it
    // above if it holds work that can be lost.
    default:
        return false;
    }
}

QString RecordingModePageController::loadingText() const
{
    const RecordingViewState state = viewModel_->state();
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
    const QString message = viewModel_->errorMessage();
    return message.isEmpty() ? QStringLiteral("拍摄模式发生错误。") : message;
}

QString RecordingModePageController::statusText() const
{
    return formatDuration(viewModel_->elapsed()) + QStringLiteral(" · ") + frontCameraText;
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
    // For 3723 s, 3723 / 60 is 62 and 62 % 60 leaves 2, while 3723 % 60 is 3: "02:03". Whole hours
    // drop out.
    return QStringLiteral("%1:%2").arg(total / 60 % 60, 2, 10, QChar(u'0')).arg(total % 60, 2, 10, QChar(u'0'));
}

void RecordingModePageController::edit(const TeleprompterPreferences::Changes& changes)
{
    // Edits before the preferences arrive are dropped: they would start from the defaults with no
    // user id, and adoption would replace them anyway.
    if (!working_) {
        return;
    }
    working_ = working_->copyWith(changes);
    emit changed();
}

void RecordingModePageController::changeFontSize(double step)
{
    // The sum is clamped, not the step: 71 plus 2 stops at 72, and the next press stays there.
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
    const RecordingViewState state = viewModel_->state();
    if (state == RecordingViewState::recording) {
        startDetached(viewModel_->stopRecording());
    } else if (state != RecordingViewState::stopping) {
        // Each state but recording and stopping gets here, so refusing a start that does not fit
        // is left to the view model. Until preferences are loaded the countdown is the default 3
        // s.
        viewModel_->startCountdown(preferencesOrDefaults().countdownSeconds);
    }
}

void RecordingModePageController::cancelCountdown()
{
    viewModel_->cancelCountdown();
}

void RecordingModePageController::openSystemSettings()
{
    // Wraps the task to discard its bool result. The task is a parameter and not a capture,
    // because a coroutine keeps its parameters, while the lambda object itself is gone after this
    // statement.
    startDetached([](QCoro::Task<bool> opening) -> QCoro::Task<> { co_await std::move(opening); }(
        viewModel_->openSystemSettings()));
}

void RecordingModePageController::handleLifecycleState(int state)
{
    // The cast is unchecked, so the page must pass a `Qt::ApplicationState` value.
    startDetached(viewModel_->handleLifecycleState(Qt::ApplicationState(state)));
}

void RecordingModePageController::saveAsDefault()
{
    if (!working_) {
        return;
    }
    runAction<void>(
        QStringLiteral("saveAsDefault"), [this, preferences = *working_] { return storeDefaults(preferences); },
        default_preferences_saving::failedMessage, default_preferences_saving::savedMessage);
}

QCoro::Task<> RecordingModePageController::storeDefaults(TeleprompterPreferences preferences)
{
    // The preferences view model is the window's: it outlives this page.
    RecordingPreferencesViewModel& store = preferencesViewModel_;
    // A false result has to become an exception: the task returns nothing, so a normal end would
    // count as a successful save.
    if (!co_await store.save(std::move(preferences))) {
        throw StateError(QStringLiteral("The teleprompter defaults were not stored."));
    }
}

void RecordingModePageController::requestExit()
{
    if (mustConfirmExit()) {
        startDetached(askThenLeave());
    } else {
        emit closeRequested();
    }
}

QCoro::Task<> RecordingModePageController::askThenLeave()
{
    // The controller can be destroyed while the question is open or the session is being dropped.
    // The guard is therefore tested after each await, before any member is used.
    const LifeGuard alive(this);
    const bool discard = co_await confirmation_.ask(exitQuestion());
    if (!alive || !discard) {
        co_return;
    }
    // Awaited before closing, so the page does not ask to leave until the session has been
    // dropped.
    co_await viewModel_->discardSession();
    if (alive) {
        emit closeRequested();
    }
}
