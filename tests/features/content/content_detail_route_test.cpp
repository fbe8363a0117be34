#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_table.h"
#include "core/router/shell_branch.h"
#include "features/dashboard/signed_in_window.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

// The content item's page in the signed-in window: a way back in every state.
class ContentDetailRouteTest : public QObject {
    Q_OBJECT

private slots:
    // An item that cannot be loaded shows the failure card under the bar; Tab reaches the bar's
    // arrow first, and the arrow (with Return) or Escape goes back to the board.
    void anItemThatCannotLoadStillGoesBack_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("key");
        QTest::newRow("600, Escape") << 600 << int(Qt::Key_Escape);
        QTest::newRow("600, the arrow") << 600 << int(Qt::Key_Return);
        QTest::newRow("1300, Escape") << 1300 << int(Qt::Key_Escape);
        QTest::newRow("1300, the arrow") << 1300 << int(Qt::Key_Return);
    }

    void anItemThatCannotLoadStillGoesBack()
    {
        QFETCH(int, width);
        QFETCH(int, key);
        SignedInWindow window;
        QVERIFY(window.open(width));
        const QString board = RouteTable::branchRootLocation(ShellBranch::Content);
        window.router().go(board);
        window.router().push(AppRoutes::contentDetail(QStringLiteral("missing")));
        QTRY_VERIFY(window.visibleItem(QStringLiteral("contentDetailLoadError")));
        QVERIFY(window.visibleItem(QStringLiteral("contentDetailRetry")));
        QVERIFY(!window.visibleItem(QStringLiteral("contentSaveButton")));

        QQuickItem* back = window.visibleItem(QStringLiteral("appBarBack"));
        QVERIFY(back);
        QTest::keyClick(window.harness().window(), Qt::Key_Tab);
        QTRY_VERIFY(back->hasActiveFocus());
        QTest::keyClick(window.harness().window(), Qt::Key(key));
        QTRY_COMPARE(window.router().location(), board);
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }
};

CORVADI_TEST(ContentDetailRouteTest)
#include "content_detail_route_test.moc"
