#include "support/qml_harness.h"

#include "main.h"
#include "support/coroutine_runner.h"
#include "support/signed_in_launch.h"

#include <QQmlComponent>
#include <QTest>

QmlHarness::QmlHarness()
{
    engine_.setOutputWarningsToStandardError(true);
    QObject::connect(&engine_, &QQmlEngine::warnings, &engine_, [this](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            warnings_ << error.toString();
        }
    });
}

QmlHarness::~QmlHarness() = default;

bool QmlHarness::loadMainWindow()
{
    corvadi::runMainWindow(engine_, profile_.environment());
    return window() != nullptr;
}

bool QmlHarness::loadSignedIn(const QString& seed)
{
    signedIn_ = std::make_unique<SignedInLaunch>(profile_);
    corvadi::prepareMainWindowEngine(engine_, profile_.environment());
    await(signedIn_->prepare(engine_, seed));
    corvadi::loadMainWindow(engine_);
    return window() != nullptr;
}

bool QmlHarness::load(const QByteArray& qml)
{
    corvadi::prepareMainWindowEngine(engine_, profile_.environment());
    engine_.loadData(qml, QUrl(QStringLiteral("qrc:/harness/Harness.qml")));
    return window() != nullptr;
}

bool QmlHarness::loadFixture(const QString& fileName)
{
    corvadi::prepareMainWindowEngine(engine_, profile_.environment());
    engine_.load(QUrl::fromLocalFile(QStringLiteral(CORVADI_TEST_FIXTURES "/") + fileName));
    return window() != nullptr;
}

QQuickWindow* QmlHarness::window() const
{
    const QList<QObject*> roots = engine_.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}

bool QmlHarness::show()
{
    QQuickWindow* shown = window();
    if (!shown) {
        return false;
    }
    shown->show();
    return QTest::qWaitForWindowExposed(shown);
}
