#include "signed_in_window.h"

#include "app.h"
#include "core/database/app_database.h"
#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "support/coroutine_runner.h"
#include "support/seeds/seed_fixtures.h"

#include <QQuickItem>
#include <QTest>

SignedInWindow::~SignedInWindow()
{
    if (harness_ && harness_->window()) {
        settle();
    }
}

void SignedInWindow::settle()
{
    // The Today load reads one project after another, so it ends first. Then, as jobs run first in,
    // first out and resume in that order, once an empty job has come back every earlier one has
    // resumed its coroutine; any other load awaits at most three jobs in a row.
    ServiceRegistry& services = AppBootstrap::of(&harness_->engine()).services();
    const TodayViewModel& today = services.get<TodayViewModel>();
    (void)QTest::qWaitFor([&today] { return !today.isLoading(); });
    const AppDatabase& database = services.get<AppDatabase>();
    for (int round = 0; round < 3; ++round) {
        await([](const AppDatabase& worker) -> QCoro::Task<> {
            co_await worker.read([](SqlConnection&) {});
        }(database));
    }
}

void SignedInWindow::close()
{
    harness_.reset();
}

bool SignedInWindow::open(int width)
{
    if (!harness_->loadSignedIn(seed_fixtures::creatorWeek)) {
        return false;
    }
    resize(width);
    if (!harness_->show()) {
        return false;
    }
    return QTest::qWaitFor([this] { return router().shell() && router().location() == QStringLiteral("/today"); });
}

void SignedInWindow::resize(int width)
{
    harness_->window()->resize(width, 800);
}

AppRouter& SignedInWindow::router()
{
    return AppBootstrap::of(&harness_->engine()).router();
}

DashboardShellController& SignedInWindow::shellController()
{
    return *qobject_cast<DashboardShellController*>(router().pages()->entries().constFirst()->controller());
}

QQuickItem* SignedInWindow::visibleItem(const QString& objectName) const
{
    const QList<QQuickItem*> items = harness_->visibleItems(objectName);
    return items.isEmpty() ? nullptr : items.constFirst();
}
