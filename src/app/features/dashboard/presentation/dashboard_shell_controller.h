#pragma once

#include "core/router/shell_branch.h"
#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/dashboard/model/shell_destination.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>

class Clock;
class RouteEntry;
class ShellNavigation;
class ThemeController;
class UserSession;

// What the app shell shows and does around its branches: the seven destinations and the one on
// screen (the first whose branch is shown), the signed-in user for the account button, today's
// date for the footer, the theme switch, and the two actions. Choosing a destination shows its
// branch, back at its root page when that branch is already on screen, and starts that branch's
// reload without waiting; "数据" (no branch) does nothing. Signing out runs once at a time and
// never throws; its outcome arrives as `actionFinished`. `shownPageLoaded` is true once the page on
// screen has left its loading state (a page without a controller has none). It keeps no state of
// its own beyond following the controller of the page on screen.
class DashboardShellController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the shell's controller with the shell.")
    Q_PROPERTY(GadgetListModel* destinations READ destinationModel CONSTANT)
    Q_PROPERTY(int selectedDestination READ selectedDestination NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString avatarLabel READ avatarLabel NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)
    Q_PROPERTY(ThemeController* theme READ theme CONSTANT)
    Q_PROPERTY(bool shownPageLoaded READ shownPageLoaded NOTIFY changed)

public:
    using Action = std::function<QCoro::Task<>()>;
    // The reload of each branch's list; an empty one for a branch that has none.
    using BranchReloads = std::array<Action, ShellBranches::count>;

    struct Services {
        UserSession& session;
        ThemeController& theme;
        Clock& clock;
        Action logout;
        BranchReloads reloads;
    };

    DashboardShellController(ShellNavigation& navigation, Services services, QObject* parent = nullptr);

    GadgetList<ShellDestination>* destinationModel() { return &destinations_; }
    int selectedDestination() const;
    bool signedIn() const;
    QString displayName() const;
    QString avatarLabel() const;
    QString todayText() const;
    ThemeController* theme() const { return &services_.theme; }
    bool shownPageLoaded() const;

    Q_INVOKABLE void selectDestination(int index);
    Q_INVOKABLE void logout();

private:
    RouteEntry* shownEntry() const;
    void followShownPage();

    ShellNavigation& navigation_;
    Services services_;
    GadgetList<ShellDestination> destinations_{this, [](const ShellDestination& destination) { return destination.label; }};
    QMetaObject::Connection shownPageFollowed_;
};
