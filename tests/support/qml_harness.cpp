/*
 * Loads the application's main window or a piece of test QML into one engine, then helps a test
 * find, click and type into its items. A load counts as successful when the engine's first root
 * object is a window, and the later steps work on that window. Roots add up in the engine, so
 * after a second load window() still returns the first.
 */
#include "support/qml_harness.h"

#include "app.h"
#include "core/database/app_database.h"
#include "main.h"
#include "support/coroutine_runner.h"
#include "support/seeds/seed_fixtures.h"
#include "support/signed_in_launch.h"

#include <QQmlComponent>
#include <QQuickItem>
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
    // The endpoints must be set before the environment is taken from the profile.
    profile_.setEndpoints(SignedInLaunch::unreachableCloud());
    corvadi::prepareMainWindowEngine(engine_, profile_.environment());
    signedIn_ = std::make_unique<SignedInLaunch>(engine_, seed);
    // The database comes from the prepared engine's services, and the seed is written before the
    // window loads, so the window's first reads can find it.
    await(seed_fixtures::write(AppBootstrap::of(&engine_).services().get<AppDatabase>(), seed,
                               profile_.clock()->now()));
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

// Searches depth first below root, which is not checked itself, and ignores visibility: a match
// deep inside the first child comes before a direct second child.
QQuickItem* descendantItem(QQuickItem* root, const QString& objectName)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == objectName) {
            return child;
        }
        if (QQuickItem* found = descendantItem(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

namespace {

void collectVisible(QQuickItem* root, const QString& objectName, QList<QQuickItem*>& into)
{
    // isVisible is also false under a hidden parent, but says nothing of opacity or of lying
    // outside the window. The search goes on below a match.
    if (root->objectName() == objectName && root->isVisible()) {
        into << root;
    }
    for (QQuickItem* child : root->childItems()) {
        collectVisible(child, objectName, into);
    }
}

} // namespace

QList<QQuickItem*> QmlHarness::visibleItems(const QString& objectName) const
{
    QList<QQuickItem*> items;
    if (window()) {
        collectVisible(window()->contentItem(), objectName, items);
    }
    return items;
}

void typeText(QWindow* window, const QString& text)
{
    for (const QChar character : text) {
        // Only the text is set, so text inputs take the character while handlers that check key
        // codes see an unknown key.
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void click(QQuickItem* target)
{
    // A failed check returns only from this function; the calling test goes on.
    QVERIFY(target);
    QVERIFY(target->isVisible());
    // An item of 100 by 40 at scene position (10, 20) is clicked at (60, 40).
    QTest::mouseClick(target->window(), Qt::LeftButton, {},
                      target->mapToScene(target->boundingRect().center()).toPoint());
}
