/*
 * Links the page to its host over one channel, in both directions. Calls from the host enter
 * through `handleCall`, while `loadSession`, `askForClickThrough` and `askToClose` run as detached
 * coroutines that call the host; their results end up in `show` or in the fields announced by
 * `changed`. The object can be destroyed while one of these waits for a reply, so each holds a
 * QPointer and checks it before it touches a member after the wait.
 */
#include "features/content/recording/presentation/teleprompter_window_app_controller.h"

#include "core/platform/clock.h"
#include "core/utils/detached_task.h"
#include "core/utils/strict_variant.h"

#include <QPointer>

TeleprompterWindowAppController::TeleprompterWindowAppController(MethodChannel channel, Clock& clock, QObject* parent)
    : QObject(parent), channel_(std::move(channel)), clock_(clock)
{
    QPointer<TeleprompterWindowAppController> self(this);
    channel_.setMethodCallHandler([self](const MethodCall& call) -> QCoro::Task<QVariant> {
        if (!self) {
            // The handler is no coroutine itself but must return a task, so a small coroutine
            // supplies the empty answer. It captures nothing, so it does not depend on the
            // closure, which is gone after this statement.
            return []() -> QCoro::Task<QVariant> { co_return QVariant(); }();
        }
        return self->handleCall(call);
    });
    connect(&page_, &TeleprompterWindowPageController::closeRequested, this, &TeleprompterWindowAppController::close);
    // Asked for only after the handler is in place, so a session pushed during the wait is already
    // taken.
    startDetached(loadSession());
}

TeleprompterWindowAppController::~TeleprompterWindowAppController()
{
    channel_.setMethodCallHandler({});
}

void TeleprompterWindowAppController::show(const RecordingSessionInput& session)
{
    page_.show(session);
    hasSession_ = true;
    message_.clear();
    emit changed();
}

QCoro::Task<> TeleprompterWindowAppController::loadSession()
{
    QPointer<TeleprompterWindowAppController> self(this);
    try {
        const QVariant reply = co_await channel_.invokeMethod(QStringLiteral("getSession"));
        if (!self) {
            co_return;
        }
        if (const auto session = RecordingSessionInput::fromMap(reply, clock_.now())) {
            show(*session);
        } else {
            // A session pushed during the wait stays on show, because `hasSession_` is not taken
            // back here.
            message_ = noScriptText;
            emit changed();
        }
    } catch (...) {
        if (self) {
            message_ = loadFailedText;
            emit changed();
        }
    }
}

// Each call gets an empty answer, also one with an unknown name or unusable arguments. The body
// never waits, so the referenced `call` is read before control returns to the channel.
QCoro::Task<QVariant> TeleprompterWindowAppController::handleCall(const MethodCall& call)
{
    if (call.method == QLatin1String("session")) {
        if (const auto session = RecordingSessionInput::fromMap(call.arguments, clock_.now())) {
            show(*session);
        }
    } else if (call.method == QLatin1String("clickThrough")) {
        clickThrough_ = strict_variant::boolean(call.arguments.value(QStringLiteral("enabled"))).value_or(false);
        emit changed();
    }
    co_return QVariant();
}

void TeleprompterWindowAppController::setClickThrough(bool enabled)
{
    startDetached(askForClickThrough(enabled));
}

QCoro::Task<> TeleprompterWindowAppController::askForClickThrough(bool enabled)
{
    QPointer<TeleprompterWindowAppController> self(this);
    // Named: GCC 12 mishandles a braced temporary inside a co_await expression.
    QVariantMap arguments{{QStringLiteral("enabled"), enabled}};
    try {
        co_await channel_.invokeMethod(QStringLiteral("setClickThrough"), std::move(arguments));
        if (self) {
            // Set only after the host's call has returned; a failed request leaves the old value
            // standing.
            clickThrough_ = enabled;
            emit changed();
        }
    } catch (...) {
        if (self) {
            message_ = clickThroughFailedText;
            emit changed();
        }
    }
}

void TeleprompterWindowAppController::close()
{
    startDetached(askToClose());
}

QCoro::Task<> TeleprompterWindowAppController::askToClose()
{
    QPointer<TeleprompterWindowAppController> self(this);
    try {
        co_await channel_.invokeMethod(QStringLiteral("close"));
    } catch (...) {
        if (self) {
            message_ = closeFailedText;
            emit changed();
        }
    }
}
