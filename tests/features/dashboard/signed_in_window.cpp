#include "signed_in_window.h"

#include "app.h"
#include "core/database/app_database.h"
#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "support/coroutine_runner.h"
#include "support/seeds/seed_fixtures.h"

#include <QQuickItem>
#include <QTest>

SignedInWindow::~SignedInWindow()
{
    if (!harness_.window()) {
        return;
    }
    // Jobs run first in, first out and resume in that order: once an empty job has come back, every
    // earlier one has resumed its coroutine. A load awaits at most three jobs in a row.
    const AppDatabase& database = AppBootstrap::of(&harness_.engine()).services().get<AppDatabase>();
    for (int round = 0; round < 3; ++round) {
        await([](const AppDatabase& worker) -> QCoro::Task<> {
            co_await worker.read([](SqlConnection&) {});
        }(database));
    }
}

bool SignedInWindow::open(int width)
{
    if (!harness_.loadSignedIn(seed_fixtures::creatorWeek)) {
        return false;
    }
    resize(width);
    if (!harness_.show()) {
        return false;
    }
    return QTest::qWaitFor([this] { return router().shell() && router().location() == QStringLiteral("/today"); });
}

void SignedInWindow::resize(int width)
{
    harness_.window()->resize(width, 800);
}

AppRouter& SignedInWindow::router()
{
    return AppBootstrap::of(&harness_.engine()).router();
}

DashboardShellController& SignedInWindow::shellController()
{
    return *qobject_cast<DashboardShellController*>(router().pages()->entries().constFirst()->viewModel());
}

QQuickItem* SignedInWindow::visibleItem(const QString& objectName) const
{
    auto* item = harness_.find<QQuickItem>(objectName);
    return item && item->isVisible() ? item : nullptr;
}
