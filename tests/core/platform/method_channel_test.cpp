/*
 * Exercises calls between the two sides of a named method channel that share one messenger. Each
 * test builds the messenger, puts a host and an application channel on it, installs a coroutine as
 * handler and invokes methods from the other side. Replies and errors come back through the
 * awaited task, so a test either awaits a call directly or lets collect() append its reply while
 * the event loop runs. The tests pin down delivery order, error translation, missing handlers and
 * the messenger's end.
 */
#include "core/platform/channel_errors.h"
#include "core/platform/method_channel.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

#include <optional>

namespace {

// A call without a "value" argument gets an invalid QVariant back, which isNull() reports as true.
QCoro::Task<QVariant> echo(const MethodCall& call)
{
    co_return call.arguments.value(QStringLiteral("value"));
}

// Appends the reply's text to `replies` once it arrives.
QCoro::Task<> collect(QCoro::Task<QVariant> reply, QStringList& replies)
{
    // A call that fails throws here, before the append, so `replies` holds successful answers
    // only. The list is held by reference and must outlive the task.
    const QVariant value = co_await std::move(reply);
    replies << value.toString();
}

} // namespace

class MethodChannelTest : public QObject {
    Q_OBJECT

private slots:
    void callsReachTheHandlerWithTheirArgumentsUnchanged()
    {
        ChannelMessenger messenger;
        MethodChannel host(QStringLiteral("test/echo"), messenger, ChannelSide::host);
        MethodChannel app(QStringLiteral("test/echo"), messenger);
        host.setMethodCallHandler(echo);

        // The text "true" must arrive as a string and the flag true as a bool. Comparing type ids
        // catches a conversion that comparing the values as text would miss.
        const QVariant text = await(app.invokeMethod(QStringLiteral("echo"), {{QStringLiteral("value"), u"true"_qs}}));
        QCOMPARE(text.typeId(), int(QMetaType::QString));
        QCOMPARE(text.toString(), QStringLiteral("true"));
        const QVariant flag = await(app.invokeMethod(QStringLiteral("echo"), {{QStringLiteral("value"), true}}));
        QCOMPARE(flag.typeId(), int(QMetaType::Bool));
        QVERIFY(await(app.invokeMethod(QStringLiteral("echo"))).isNull());
    }

    void callsAreDeliveredLaterAndInOrder()
    {
        ChannelMessenger messenger;
        MethodChannel host(QStringLiteral("test/order"), messenger, ChannelSide::host);
        MethodChannel channel(QStringLiteral("test/order"), messenger);
        QStringList handled;
        host.setMethodCallHandler([&handled](const MethodCall& call) -> QCoro::Task<QVariant> {
            handled << call.method;
            co_return call.method;
        });

        QStringList replies;
        // All three calls are made before the event loop turns, so the order checked below is that
        // of calls waiting together, not of three finished round trips.
        auto first = collect(channel.invokeMethod(QStringLiteral("a")), replies);
        auto second = collect(channel.invokeMethod(QStringLiteral("b")), replies);
        auto third = collect(channel.invokeMethod(QStringLiteral("c")), replies);
        // Nothing runs inside the calls themselves.
        QVERIFY(handled.isEmpty());
        QTRY_COMPARE(replies.size(), 3);
        QCOMPARE(handled, (QStringList{"a", "b", "c"}));
        QCOMPARE(replies, (QStringList{"a", "b", "c"}));
    }

    void errorRepliesKeepCodeMessageAndDetails()
    {
        ChannelMessenger messenger;
        MethodChannel host(QStringLiteral("test/errors"), messenger, ChannelSide::host);
        MethodChannel channel(QStringLiteral("test/errors"), messenger);
        // One handler covers three kinds of failure, chosen by method name: a channel error with
        // its own code, a foreign exception, and a refusal of any other method.
        host.setMethodCallHandler([](const MethodCall& call) -> QCoro::Task<QVariant> {
            if (call.method == QLatin1String("fail")) {
                throw ChannelError(QStringLiteral("keychain_error"), QStringLiteral("Unable to store the secret."), -25299);
            }
            if (call.method == QLatin1String("crash")) {
                // An exception that is not a channel error reaches the caller under the code
                // "handler_failed". Its text is left out, since it may hold data that the other
                // side must not see.
                throw std::runtime_error("token abc must not travel");
            }
            throw ChannelNotImplemented(QStringLiteral("test/errors"), call.method);
            // Never reached, but needed: a co_return in the body makes the lambda a coroutine, so
            // the throws above end up in the returned task instead of leaving the call itself.
            co_return {};
        });

        try {
            await(channel.invokeMethod(QStringLiteral("fail")));
            QFAIL("no error reply");
        } catch (const ChannelError& error) {
            QCOMPARE(error.code(), QStringLiteral("keychain_error"));
            QCOMPARE(error.message(), QStringLiteral("Unable to store the secret."));
            QCOMPARE(error.details(), QVariant(-25299));
        }
        try {
            await(channel.invokeMethod(QStringLiteral("crash")));
            QFAIL("no error reply");
        } catch (const ChannelError& error) {
            QCOMPARE(error.code(), QStringLiteral("handler_failed"));
            QVERIFY(!QString::fromUtf8(error.what()).contains(QStringLiteral("token")));
        }
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(channel.invokeMethod(QStringLiteral("other"))));
    }

    void withoutAHandlerEveryCallIsNotImplemented()
    {
        ChannelMessenger messenger;
        MethodChannel host(QStringLiteral("test/nobody"), messenger, ChannelSide::host);
        MethodChannel channel(QStringLiteral("test/nobody"), messenger);
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(channel.invokeMethod(QStringLiteral("read"))));

        host.setMethodCallHandler(echo);
        // An empty handler takes the installed one away, so the channel answers as if none had
        // ever been set.
        host.setMethodCallHandler({});
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(channel.invokeMethod(QStringLiteral("read"))));
    }

    void channelsOfOneMessengerStayApart()
    {
        ChannelMessenger messenger;
        MethodChannel left(QStringLiteral("test/left"), messenger, ChannelSide::host);
        MethodChannel right(QStringLiteral("test/right"), messenger);
        // Only the left channel has a handler. A messenger that ignored the channel name would let
        // echo answer the call made on the right one.
        left.setMethodCallHandler(echo);
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(right.invokeMethod(QStringLiteral("echo"))));
    }

    // One channel name carries calls both ways; each side answers only the other side's calls.
    void theHostCallsTheApplicationOnTheSameChannel()
    {
        ChannelMessenger messenger;
        MethodChannel host(QStringLiteral("test/both"), messenger, ChannelSide::host);
        MethodChannel app(QStringLiteral("test/both"), messenger);
        QStringList handledBy;
        host.setMethodCallHandler([&handledBy](const MethodCall& call) -> QCoro::Task<QVariant> {
            handledBy << QStringLiteral("host:") + call.method;
            co_return {};
        });
        // The host already has a handler here, but it must not answer its own side's call. The
        // final list proves it did not run, as it holds no "host:state".
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(host.invokeMethod(QStringLiteral("state"))));

        app.setMethodCallHandler([&handledBy](const MethodCall& call) -> QCoro::Task<QVariant> {
            handledBy << QStringLiteral("app:") + call.method;
            co_return call.arguments.value(QStringLiteral("value"));
        });
        QCOMPARE(await(host.invokeMethod(QStringLiteral("state"), {{QStringLiteral("value"), 7}})), QVariant(7));
        await(app.invokeMethod(QStringLiteral("open")));
        QCOMPARE(handledBy, (QStringList{"app:state", "host:open"}));
    }

    void callsStillQueuedWhenTheMessengerGoesAreAnswered()
    {
        // Held by pointer so that the messenger can be destroyed while both channels still exist.
        auto messenger = std::make_unique<ChannelMessenger>();
        MethodChannel host(QStringLiteral("test/gone"), *messenger, ChannelSide::host);
        MethodChannel channel(QStringLiteral("test/gone"), *messenger);
        host.setMethodCallHandler(echo);
        std::optional<bool> notImplemented;
        // The outcome goes by parameter: the frame keeps its parameters, not the closure's captures.
        auto call = [](QCoro::Task<QVariant> reply, std::optional<bool>& outcome) -> QCoro::Task<> {
            try {
                co_await std::move(reply);
                outcome = false;
            } catch (const ChannelNotImplemented&) {
                outcome = true;
            }
        }(channel.invokeMethod(QStringLiteral("echo")), notImplemented);
        // The event loop has not run since the call was made, so the call is still undelivered
        // when the messenger goes. It must fail rather than leave its caller suspended forever.
        messenger.reset();
        QTRY_VERIFY(notImplemented.has_value());
        QVERIFY(*notImplemented);
        // A channel whose messenger is gone answers at once.
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(channel.invokeMethod(QStringLiteral("echo"))));
    }

    void aSlowHandlerDoesNotHoldBackLaterReplies()
    {
        ChannelMessenger messenger;
        MethodChannel host(QStringLiteral("test/slow"), messenger, ChannelSide::host);
        MethodChannel channel(QStringLiteral("test/slow"), messenger);
        // Keeps the first call's handler suspended until the test completes it, which makes the
        // order of the two replies certain without timing.
        Completer<QVariant> slowAnswer;
        host.setMethodCallHandler([&slowAnswer](const MethodCall& call) -> QCoro::Task<QVariant> {
            if (call.method == QLatin1String("slow")) {
                co_return co_await slowAnswer.wait();
            }
            co_return call.method;
        });
        QStringList replies;
        auto slow = collect(channel.invokeMethod(QStringLiteral("slow")), replies);
        auto fast = collect(channel.invokeMethod(QStringLiteral("fast")), replies);
        // "slow" was called first, yet "fast" must be the only reply while the slow handler is
        // still suspended. Comparing the whole list also checks that nothing came for "slow"
        // early.
        QTRY_COMPARE(replies, QStringList{QStringLiteral("fast")});
        slowAnswer.complete(QStringLiteral("slow"));
        QTRY_COMPARE(replies, (QStringList{"fast", "slow"}));
    }
};

CORVADI_TEST(MethodChannelTest)
#include "method_channel_test.moc"
