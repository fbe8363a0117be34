#pragma once

#include "core/router/route_page.h"
#include "core/router/route_table.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PageController;
class ShellNavigation;
Q_MOC_INCLUDE("core/router/shell_navigation.h")
Q_MOC_INCLUDE("core/view_model/page_controller.h")

// One page on a navigation stack: the location it was opened for, what that location matched, and
// what the page is built from. Its controller (and, for the shell, the branch navigation) is made
// with it and goes with it: each visit of a route gets a new one, destroyed when the entry leaves
// its stack (after its page, whose bindings still read the controller while the page goes).
// The page's properties give it its controller as `controller`. `closed` tells whoever pushed it the value it was closed with.
class RouteEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the entries of its stacks.")
    Q_PROPERTY(QString location READ location CONSTANT)
    Q_PROPERTY(AppRoutePages::AppRoute route READ route CONSTANT)
    Q_PROPERTY(QVariantMap parameters READ parameters CONSTANT)
    Q_PROPERTY(QVariantMap query READ query CONSTANT)
    Q_PROPERTY(QUrl pageSource READ pageSource CONSTANT)
    Q_PROPERTY(QVariantMap pageProperties READ pageProperties CONSTANT)
    Q_PROPERTY(PageController* controller READ controller CONSTANT)
    Q_PROPERTY(ShellNavigation* shell READ shell CONSTANT)

public:
    // Builds the entry, then its controller, then the page's properties. `shell` is given for the
    // shell route only.
    static std::unique_ptr<RouteEntry> create(RouteMatch match, const RoutePage& page,
                                              std::unique_ptr<ShellNavigation> shell = nullptr);
    ~RouteEntry() override;

    const RouteMatch& match() const { return match_; }
    const QString& location() const { return match_.location; }
    AppRoute route() const { return match_.route; }
    const QVariantMap& parameters() const { return match_.parameters; }
    const QVariantMap& query() const { return match_.query; }
    // A decoded path parameter; empty when the route has none of that name.
    QString parameter(const QString& name) const { return match_.parameters.value(name).toString(); }
    const QUrl& pageSource() const { return pageSource_; }
    const QVariantMap& pageProperties() const { return pageProperties_; }
    // Null for a page without a PageController.
    PageController* controller() const { return controller_; }
    ShellNavigation* shell() const { return shell_; }

    // The page the view built for this entry.
    Q_INVOKABLE void shownAs(QObject* page) { page_ = page; }
    // Deletes its page, then itself once the page is gone (at once when it has none).
    void release();

signals:
    void closed(const QVariant& result);

private:
    RouteEntry(RouteMatch match, QUrl pageSource);

    RouteMatch match_;
    QUrl pageSource_;
    QVariantMap pageProperties_;
    PageController* controller_ = nullptr;
    ShellNavigation* shell_ = nullptr;
    QPointer<QObject> page_;
};
