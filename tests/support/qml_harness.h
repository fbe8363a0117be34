#pragma once

#include "support/test_environment.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

class SignedInLaunch;

// The first item of that objectName in the item tree below `root`, or null.
QQuickItem* descendantItem(QQuickItem* root, const QString& objectName);

// Loads QML the way the app does (the app's bootstrap on the engine, its import path and style)
// into an offscreen window and records every QML warning, so a test can fail on any of them.
class QmlHarness {
public:
    QmlHarness();
    ~QmlHarness();

    // Loads a document whose root is a Window; false when it did not load.
    bool load(const QByteArray& qml);
    // The same for a file of tests/support/fixtures.
    bool loadFixture(const QString& fileName);
    // Runs the main window's entry point against this harness's profile.
    bool loadMainWindow();
    // The same for a user who signed in on an earlier launch, with the seed fixture in the
    // database and the cloud out of reach: once shown, the window restores that user offline.
    bool loadSignedIn(const QString& seed);

    QQmlApplicationEngine& engine() { return engine_; }
    TestProfile& profile() { return profile_; }
    QQuickWindow* window() const;
    // The first object of that objectName under the window, or null.
    template <typename T = QObject>
    T* find(const QString& objectName) const
    {
        QQuickWindow* shown = window();
        if (!shown) {
            return nullptr;
        }
        if (shown->objectName() == objectName) {
            return qobject_cast<T*>(shown);
        }
        if (T* child = shown->findChild<T*>(objectName)) {
            return child;
        }
        // Delegates of views and repeaters belong to their model, not to the window.
        return qobject_cast<T*>(descendantItem(shown->contentItem(), objectName));
    }

    // The visible items of that name in the window's visual tree (delegates and popups included),
    // in tree order.
    QList<QQuickItem*> visibleItems(const QString& objectName) const;
    const QStringList& warnings() const { return warnings_; }
    // Shows the window and waits until it is exposed.
    bool show();

private:
    TestProfile profile_;
    QQmlApplicationEngine engine_;
    // Its in-memory keychain answers on the engine's channel, so it goes before the engine.
    std::unique_ptr<SignedInLaunch> signedIn_;
    QStringList warnings_;
};

// Clicks the middle of a visible item with the left button; fails the calling test when the item
// is missing or hidden.
void click(QQuickItem* target);
// Types the text into the window's focused item, one key press per character.
void typeText(QWindow* window, const QString& text);

#define QVERIFY_NO_QML_WARNINGS(harness)                                                            \
    QVERIFY2((harness).warnings().isEmpty(), qPrintable((harness).warnings().join(u'\n')))
