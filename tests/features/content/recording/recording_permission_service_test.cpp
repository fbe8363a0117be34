/*
 * Checks how the permission service turns a plug-in's answers about camera and microphone into one
 * result. Each test builds a Plugin, the host side of a method channel, and a service whose own
 * channel has the same name and uses the same messenger, so a request reaches the plug-in's
 * handler and its status string comes back as a state. One test also checks the order of the
 * questions; the other destroys the service after its request has started.
 */
#include "features/content/recording/service/recording_permission_service.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QHash>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

const QString channelName = QStringLiteral("ostrel/capture_permissions");

// The plug-in's side of the channel, answering each permission with the status the test gives it.
struct Plugin {
    // Declared before the channel that is built over it, so it is destroyed after it.
    ChannelMessenger messenger;
    MethodChannel channel{channelName, messenger, ChannelSide::host};
    QHash<QString, QString> statuses;
    QStringList asked;

    Plugin()
    {
        // The handler reads the members through this, so it must not run once the Plugin is gone.
        channel.setMethodCallHandler([this](const MethodCall& call) -> QCoro::Task<QVariant> {
            const QString permission = call.arguments.value(QStringLiteral("permission")).toString();
            asked << permission;
            // A permission without an entry in statuses is answered with a null string.
            co_return statuses.value(permission);
        });
    }
};

} // namespace

// Lets the enum travel in a QVariant, which the data columns and QFETCH need.
Q_DECLARE_METATYPE(RecordingPermissionState)

class RecordingPermissionServiceTest : public QObject {
    Q_OBJECT

private slots:
    void statusesReadAsStates_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<RecordingPermissionState>("state");
        QTest::newRow("granted") << "granted" << RecordingPermissionState::granted;
        QTest::newRow("limited counts as granted") << "limited" << RecordingPermissionState::granted;
        QTest::newRow("permanently denied") << "permanentlyDenied" << RecordingPermissionState::permanentlyDenied;
        QTest::newRow("restricted") << "restricted" << RecordingPermissionState::restricted;
        QTest::newRow("anything else is denied") << "notDetermined" << RecordingPermissionState::denied;
    }

    void statusesReadAsStates()
    {
        QFETCH(QString, status);
        QFETCH(RecordingPermissionState, state);
        Plugin plugin;
        // The microphone is granted in each row, so an answer put in the wrong field shows up
        // wherever the camera expects another state.
        plugin.statuses = {{QStringLiteral("camera"), status}, {QStringLiteral("microphone"), QStringLiteral("granted")}};
        PermissionHandlerRecordingPermissionService service{MethodChannel(channelName, plugin.messenger)};

        const CapturePermissionResult result = await(service.requestCapturePermissions());

        QCOMPARE(result.camera, state);
        QCOMPARE(result.microphone, RecordingPermissionState::granted);
        // Comparing the whole list also proves that each permission is asked for once, the camera
        // first.
        QCOMPARE(plugin.asked, (QStringList{"camera", "microphone"}));
    }

    // Under the sanitizers, fails when the request reads the service after it went.
    void aServiceGoneWhileTheCameraIsAskedStillAsksForTheMicrophone()
    {
        Plugin plugin;
        // Two different answers, so the result shows that the microphone got its own and not the
        // camera's.
        plugin.statuses = {{QStringLiteral("camera"), QStringLiteral("granted")},
                           {QStringLiteral("microphone"), QStringLiteral("denied")}};
        auto service = std::make_unique<PermissionHandlerRecordingPermissionService>(
            MethodChannel(channelName, plugin.messenger));
        Started<CapturePermissionResult> request(service->requestCapturePermissions());
        service.reset();

        const CapturePermissionResult result = request.result();

        QCOMPARE(result.camera, RecordingPermissionState::granted);
        QCOMPARE(result.microphone, RecordingPermissionState::denied);
    }
};

CORVADI_TEST(RecordingPermissionServiceTest)
#include "recording_permission_service_test.moc"
