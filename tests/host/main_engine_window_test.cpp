/*
 * Tests the object that owns the QML engine and runs the app's entry point in it. The entry point
 * is passed to the constructor, start runs it and reports whether a window came of it, and only
 * then do the tests use the window. The profile is captured by reference, so it is declared first
 * and outlives the window object. One test also passes a keychain in memory, to follow a secret
 * from the store through the channel to the caller.
 */
#include "core/platform/method_channel.h"
#include "core/platform/plugin_registry.h"
#include "host/main_engine_window.h"
#include "host/memory_keychain.h"
#include "support/coroutine_runner.h"
#include "main.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class MainEngineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsTheAppWithItsPlugins()
    {
        TestProfile profile;
        MainEngineWindow mainWindow(
            [&profile](QQmlApplicationEngine& engine) { corvadi::runMainWindow(engine, profile.environment()); });
        QVERIFY(mainWindow.start());
        QVERIFY(mainWindow.window());
        QCOMPARE(mainWindow.window()->title(), QStringLiteral("Corvadi"));
        QVERIFY(PluginRegistry::of(mainWindow.engine()).urlOpener());
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.window()));
    }

    void answersTheSecretStoreChannelOnceStarted()
    {
        TestProfile profile;
        auto keychain = std::make_unique<MemoryKeychain>();
        // Filled before the keychain is moved into the window object below, after which this
        // pointer is empty.
        keychain->items.insert({QStringLiteral("com.quenlor.corvadi.secrets"), QStringLiteral("k")}, QStringLiteral("v"));
        // Optional because the call is made inside the entry point but awaited only after start
        // has returned.
        std::optional<QCoro::Task<QVariant>> earlyCall;
        MainEngineWindow mainWindow(
            [&profile, &earlyCall](QQmlApplicationEngine& engine) {
                corvadi::runMainWindow(engine, profile.environment());
                // A call made while the entry point runs meets the handler set right after it.
                earlyCall = MethodChannel(QStringLiteral("ostrel/secret_store"), ChannelMessenger::of(engine))
                                .invokeMethod(QStringLiteral("read"), {{QStringLiteral("key"), QStringLiteral("k")}});
            },
            std::move(keychain));
        QVERIFY(mainWindow.start());
        // The value can come only from the keychain entry above, so the early call was held until
        // a handler could answer it.
        QCOMPARE(await(std::move(*earlyCall)), QVariant(QStringLiteral("v")));
    }

    void anEntryPointWithoutAWindowIsAFailedStart()
    {
        // The entry point returns normally but creates nothing, so the missing window alone must
        // make start fail.
        MainEngineWindow mainWindow([](QQmlApplicationEngine&) {});
        QVERIFY(!mainWindow.start());
    }

    void closingTheWindowEndsTheEngineCleanly()
    {
        TestProfile profile;
        // A QPointer turns null when its object is destroyed, so it can be checked safely after
        // the engine is gone.
        QPointer<QQmlApplicationEngine> engine;
        {
            // The inner block destroys the window object before the last check, which would
            // otherwise still see a live engine.
            MainEngineWindow mainWindow(
                [&profile](QQmlApplicationEngine& e) { corvadi::runMainWindow(e, profile.environment()); });
            QVERIFY(mainWindow.start());
            engine = &mainWindow.engine();
            QQuickWindow* window = mainWindow.window();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->close();
            // Waits until the window is hidden, so that destruction follows a completed close.
            QTRY_VERIFY(!window->isVisible());
        }
        QVERIFY(engine.isNull());
    }
};

CORVADI_TEST(MainEngineWindowTest)
#include "main_engine_window_test.moc"
