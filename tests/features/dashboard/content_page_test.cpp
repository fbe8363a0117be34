/*
 * Drives the content board in a signed-in window and checks how its layout answers to width and
 * how an emptied stage looks. Each test opens its own BoardWindow, which goes to /content and
 * waits until the controller on that branch's top route reports its cards. After that the tests
 * look items up by object name and reach the board's data through the controller's view model.
 */
#include "app.h"
#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_navigation.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/provider/content_view_model.h"
#include "signed_in_window.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

namespace {

// The creator-week board, shown and loaded, at a width.
struct BoardWindow {
    bool open(int width)
    {
        if (!window.open(width)) {
            return false;
        }
        window.router().go(QStringLiteral("/content"));
        // The predicate is polled while events run, and controller() may still be null on the
        // early polls, so null counts as not ready yet.
        return QTest::qWaitFor([this] {
            ContentPageController* board = controller();
            return board && board->body() == ContentPageController::Body::Cards;
        });
    }

    ContentPageController* controller()
    {
        // Index 4 is the content branch. The result is null without a shell, with an empty branch,
        // or when the top entry's view model is of another type.
        RouteEntry* top = window.router().shell() ? window.router().shell()->branch(4).top() : nullptr;
        return top ? qobject_cast<ContentPageController*>(top->viewModel()) : nullptr;
    }

    bool shows(const char* name) const { return window.visibleItem(QString::fromLatin1(name)) != nullptr; }
    QQuickItem* item(const char* name) const { return window.visibleItem(QString::fromLatin1(name)); }

    SignedInWindow window;
};

} // namespace

class ContentPageTest : public QObject {
    Q_OBJECT

private slots:
    // Below 720 the create menu floats; from 720 it stands in the header. Cards take one, two or
    // three columns of the grid's width.
    void layoutFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("headerMenu");
        QTest::addColumn<int>("columns");
        QTest::newRow("719") << 719 << false << 1;
        QTest::newRow("720") << 720 << true << 1;
        QTest::newRow("1300") << 1300 << true << 3;
    }

    void layoutFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, headerMenu);
        QFETCH(int, columns);
        BoardWindow board;
        QVERIFY2(board.open(width), qPrintable(board.window.harness().warnings().join(u'\n')));
        QCOMPARE(board.shows("contentCreateHeader"), headerMenu);
        QCOMPARE(board.shows("contentCreateFab"), !headerMenu);
        QCOMPARE(board.item("contentGrid")->property("columns").toInt(), columns);
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

    void theGridBreaksAtNineHundred()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        QQuickItem* grid = board.item("contentGrid");
        // The window stays at 1300 and only the grid is resized, which hits both sides of the
        // break exactly: 899 gives two columns, 900 gives three. The count is read without
        // polling, so it has to follow the width at once.
        grid->setProperty("width", 899);
        QCOMPARE(grid->property("columns").toInt(), 2);
        grid->setProperty("width", 900);
        QCOMPARE(grid->property("columns").toInt(), 3);
    }

    void anEmptyStageShowsItsEmptyCard()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        board.controller()->viewModel()->setStageFilter(ContentStage::recorded);
        QVERIFY(board.shows("contentGrid"));
        // Kept in a local list so the item's id stays readable while the move takes it out of the
        // stage. The size check also guards constFirst below.
        const QList<ContentItem> recorded = board.controller()->viewModel()->visibleItems();
        QCOMPARE(recorded.size(), 1);
        // The seed's one recorded item moves on; the stage is empty now.
        board.controller()->moveToStage(recorded.constFirst().id, int(ContentStage::editing));
        // Polled, as the move may end after moveToStage has returned.
        QTRY_VERIFY(board.shows("contentEmptyCard"));
        QCOMPARE(board.item("contentEmptyTitle")->property("text").toString(), QStringLiteral("没有已录制的内容"));
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

};

CORVADI_TEST(ContentPageTest)
#include "content_page_test.moc"
