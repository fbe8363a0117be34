#pragma once

#include "core/router/app_route.h"
#include "core/router/route_page.h"
#include "core/router/route_table.h"
#include "core/router/shell_branch.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class FrameScheduler;
class QJSEngine;
class QQmlEngine;
class RouteEntry;
class RouteStack;
class ShellNavigation;
Q_MOC_INCLUDE("core/router/route_entry.h")
Q_MOC_INCLUDE("core/router/route_stack.h")

// All navigation of the main window. A location is matched against the route table and redirected
// before every navigation, and again whenever the sign-in state changes: signed out, every
// location but "/login" leads to "/login"; signed in, "/login" leads to "/today" (what a
// signed-out user asked for is not remembered). Only the path counts, never the query.
//
// `pages` is the stack of full-window pages: the login page, the design preview, the recording
// page, the not-found page, or the shell, whose six branches keep stacks of their own (see
// ShellNavigation). Going to a location rebuilds the stack it lands in from its root, keeping the
// entries that already stand for the same locations; pushing stacks one page on top; popping
// closes the topmost page, never a stack's last one. Every entry gets its view model when it is
// made and loses it when it leaves its stack. A location that matches no route shows the router's
// own not-found page. The router starts at "/login".
class AppRouter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON
    Q_PROPERTY(RouteStack* pages READ pages CONSTANT)
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged)

public:
    using RoutePages = QHash<AppRoute, RoutePage>;
    using SignedInQuery = std::function<bool()>;

    static inline const QString notFoundPage = QStringLiteral("qrc:/Corvadi/core/router/NotFoundPage.qml");

    // `pages` shows every route but the not-found page, which is the router's own; a route without
    // a page has an empty source.
    AppRouter(RoutePages pages, SignedInQuery signedIn, FrameScheduler& frames, QObject* parent = nullptr);
    ~AppRouter() override;

    // The router of the main window's engine.
    static AppRouter* create(QQmlEngine* engine, QJSEngine*);

    RouteStack* pages() const { return pages_.get(); }
    // The shell while it is shown or waits under a full-window page; null otherwise.
    ShellNavigation* shell() const;
    // The location of the page on screen.
    QString location() const;
    bool canPop() const;

    Q_INVOKABLE void go(const QString& location);
    // The pushed entry, whose `closed` carries the value it is popped with; null when the location
    // was redirected to another one (which is then gone to instead).
    Q_INVOKABLE RouteEntry* push(const QString& location);
    Q_INVOKABLE void pop(const QVariant& result = {});
    // Shows a branch of the shell as it was left, or back at its root page.
    void goBranch(ShellBranch branch, bool initialLocation);
    // Evaluates the redirect for the current location again.
    void refreshRedirect();

signals:
    void locationChanged();

private:
    QString redirected(const QString& location) const;
    std::unique_ptr<RouteEntry> entryFor(const RouteMatch& match) const;
    ShellNavigation& showShell();
    std::unique_ptr<RouteEntry> shellEntry();
    QList<QUrl> branchRootPages() const;
    void goToBranchRoute(const RouteMatch& match);
    void setBranchStack(RouteStack& stack, QList<RouteMatch> chain);
    RouteStack* branchOnScreen() const;

    RoutePages routePages_;
    SignedInQuery signedIn_;
    FrameScheduler& frames_;
    std::unique_ptr<RouteStack> pages_;
};
