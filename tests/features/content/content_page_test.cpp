#include "app.h"
#include "core/feedback/ostrel_notice.h"
#include "core/platform/engine_bootstrap.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "features/content/presentation/content_card.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/presentation/stage_filter_chip.h"
#include "features/content/provider/content_view_model.h"
#include "features/dashboard/signed_in_window.h"
#include "support/test_runner.h"

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

#include <optional>

namespace {

// The creator-week board, shown and loaded, at a width.
struct BoardWindow {
    bool open(int width)
    {
        if (!window.open(width)) {
            return false;
        }
        window.router().go(QStringLiteral("/content"));
        return QTest::qWaitFor([this] {
            ContentPageController* board = controller();
            return board && board->state() == PageController::State::Content;
        });
    }

    // The page the content branch shows.
    RouteEntry* contentBranchTop()
    {
        return window.router().shell() ? window.router().shell()->branch(ShellBranch::Content).top() : nullptr;
    }

    ContentPageController* controller()
    {
        RouteEntry* top = contentBranchTop();
        return top ? qobject_cast<ContentPageController*>(top->controller()) : nullptr;
    }

    // True once the content branch shows the detail page of that item.
    bool showsDetailOf(const QString& contentId)
    {
        return QTest::qWaitFor([this, &contentId] {
            RouteEntry* top = contentBranchTop();
            return top && top->location() == AppRoutes::contentDetail(contentId);
        });
    }

    std::optional<ContentItem> itemTitled(const QString& title)
    {
        // The content list outlives the board's page, which goes when an item's page opens.
        ContentViewModel& contents = AppBootstrap::of(&window.harness().engine()).services().get<ContentViewModel>();
        for (const ContentItem& item : contents.items()) {
            if (item.title == title) {
                return item;
            }
        }
        return std::nullopt;
    }

    // Opens the first card's menu once the page is idle (the menu is off while it is busy).
    bool openCardMenu()
    {
        if (!QTest::qWaitFor([this] { return !controller()->isBusy(); })) {
            return false;
        }
        click(item("contentMenuButton"));
        return QTest::qWaitFor([this] { return shows("contentEditItem"); });
    }

    // Opens the create menu and chooses the entry of that name.
    bool chooseCreateEntry(const char* entry)
    {
        click(item("open-content-create-menu"));
        if (!QTest::qWaitFor([this, entry] { return shows(entry); })) {
            return false;
        }
        click(item(entry));
        return true;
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
        QCOMPARE(board.item("contentPage")->property("columns").toInt(), columns);
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

    // Three columns from a 900 wide grid (the page less its 32 side margins), and the controller
    // lays out its rows by them.
    void theGridBreaksAtNineHundred()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        QQuickItem* page = board.item("contentPage");
        page->setProperty("width", 899 + 64);
        QCOMPARE(page->property("columns").toInt(), 2);
        QCOMPARE(board.controller()->columns(), 2);
        page->setProperty("width", 900 + 64);
        QCOMPARE(page->property("columns").toInt(), 3);
        QCOMPARE(board.controller()->cardRowModel()->items().constFirst().cards.size(), 3);
    }

    void anEmptyStageShowsItsEmptyCard()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        board.controller()->viewModel()->setStageFilter(ContentStage::recorded);
        QVERIFY(board.shows("contentGrid"));
        const QList<ContentItem> recorded = board.controller()->viewModel()->visibleItems();
        QCOMPARE(recorded.size(), 1);
        // The seed's one recorded item moves on; the stage is empty now.
        board.controller()->moveToStage(recorded.constFirst().id, int(ContentStage::editing));
        QTRY_VERIFY(board.shows("contentEmptyCard"));
        QCOMPARE(board.item("contentEmptyCardTitle")->property("text").toString(), QStringLiteral("没有已录制的内容"));
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }


    // Each stage chip shows that stage's cards, from the board's top, in the card views the board
    // already has (its rows change in place): every shown card is one of the first cards in order,
    // the last row's empty places included.
    void aStageFilterShowsItsCardsFromTheTop()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        QQuickItem* grid = board.item("contentGrid");
        QVERIFY(grid);
        // The rows of a list of fewer rows stay made but unshown (at index -1) until the list lets them go.
        const auto isListed = [grid](QQuickItem* view) {
            const auto* rows = grid->property("contentItem").value<QQuickItem*>();
            while (view && view->parentItem() != rows) {
                view = view->parentItem();
            }
            return view && view->property("index").toInt() >= 0;
        };
        const auto shownIds = [&board, &isListed] {
            QStringList ids;
            for (QQuickItem* view : board.window.harness().visibleItems(QStringLiteral("contentCard"))) {
                if (isListed(view)) {
                    ids << view->property("card").value<ContentCard>().id;
                }
            }
            ids.sort();
            return ids;
        };
        const auto firstIds = [&board](qsizetype count) {
            QStringList ids;
            for (const ContentCard& card : board.controller()->cards().mid(0, count)) {
                ids << card.id;
            }
            ids.sort();
            return ids;
        };
        // Every stage, then all of them again (shown at first).
        QList<int> stages;
        for (const StageFilterChip& chip : board.controller()->filterChipModel()->items()) {
            if (chip.stage != StageFilterChip::allStages) {
                stages << chip.stage;
            }
        }
        stages << StageFilterChip::allStages;
        for (const int stage : stages) {
            grid->setProperty("contentY", grid->property("originY").toDouble() + 40);
            board.controller()->chooseFilter(stage);
            QCOMPARE(board.controller()->filter(), stage);
            QTRY_COMPARE(shownIds(), firstIds(shownIds().size()));
            QCOMPARE(shownIds().isEmpty(), board.controller()->cards().isEmpty());
            for (const ContentCard& card : board.controller()->cards()) {
                QVERIFY(stage == StageFilterChip::allStages || card.stageValue() == stage);
            }
            QCOMPARE(grid->property("contentY").toDouble(), grid->property("originY").toDouble());
        }
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

    // The card menu moves the item to a stage; deleting asks first, and Escape keeps the item.
    void theCardMenuMovesAndDeletes()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        const ContentCard first = board.controller()->cards().constFirst();
        QVERIFY(board.openCardMenu());
        QTRY_VERIFY(board.shows("contentMoveItem"));
        click(board.item("contentMoveItem"));
        QTRY_VERIFY(!board.shows("contentEditItem"));
        QTRY_VERIFY(board.itemTitled(first.item.title)->stage != first.item.stage);

        const int before = int(board.controller()->viewModel()->items().size());
        QVERIFY(board.openCardMenu());
        QTRY_VERIFY(board.shows("contentDeleteItem"));
        click(board.item("contentDeleteItem"));
        QTRY_VERIFY(board.shows("confirmMessage"));
        QTest::keyClick(board.window.harness().window(), Qt::Key_Escape);
        QTRY_VERIFY(!board.shows("confirmMessage"));
        QCOMPARE(board.controller()->viewModel()->items().size(), before);

        QVERIFY(board.openCardMenu());
        QTRY_VERIFY(board.shows("contentDeleteItem"));
        click(board.item("contentDeleteItem"));
        QTRY_VERIFY(board.shows("dialogPrimary"));
        click(board.item("dialogPrimary"));
        QTRY_COMPARE(board.controller()->viewModel()->items().size(), before - 1);
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

    // The blank editor opens from the create menu with the title focused; Enter creates the item.
    void theBlankEditorCreatesAnItem()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        QVERIFY(board.chooseCreateEntry("create-blank-content"));
        QTRY_VERIFY(board.shows("contentTitleField"));
        QTRY_VERIFY(board.item("contentTitleField")->hasActiveFocus());
        typeText(board.window.harness().window(), QStringLiteral("晨跑 Vlog"));
        QTest::keyClick(board.window.harness().window(), Qt::Key_Return);
        QTRY_VERIFY(!board.shows("contentTitleField"));
        QTRY_VERIFY(board.itemTitled(QStringLiteral("晨跑 Vlog")));
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

    // Tab reaches a card after the filter chips and shows its focus ring; Return opens the item.
    void aCardTakesTheFocusAndReturnOpensIt()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        const ContentCard first = board.controller()->cards().constFirst();
        QQuickWindow* window = board.window.harness().window();
        board.item("contentStageFilter")->forceActiveFocus(Qt::TabFocusReason);
        // Past the eight filter chips.
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
        }
        QQuickItem* focused = window->activeFocusItem();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QStringLiteral("contentCard"));
        QVERIFY(focused->property("visualFocus").toBool());
        QCOMPARE(focused->property("card").value<ContentCard>().id, first.id);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(board.showsDetailOf(first.id));
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

    // A blank manuscript keeps the paste dialog open, with the page's notice.
    void aBlankPasteShowsTheNotice()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        QVERIFY(board.chooseCreateEntry("create-content-from-script"));
        QTRY_VERIFY(board.shows("pasteManuscript"));
        click(board.item("dialogPrimary"));
        QTRY_COMPARE(EngineBootstrap::of(&board.window.harness().engine()).notices().message(),
                     QStringLiteral("请先粘贴稿件。"));
        QVERIFY(board.shows("pasteManuscript"));
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }

    // "从稿件创建": the pasted manuscript is previewed, created and its page opened.
    void aPastedScriptBecomesAnItemAndOpens()
    {
        BoardWindow board;
        QVERIFY(board.open(1300));
        QVERIFY(board.chooseCreateEntry("create-content-from-script"));
        QTRY_VERIFY(board.shows("pasteManuscript"));
        QTRY_VERIFY(board.item("pasteManuscriptInput")->hasActiveFocus());
        typeText(board.window.harness().window(), QStringLiteral("标题：早起的第一小时"));
        click(board.item("dialogPrimary"));
        QTRY_VERIFY(board.shows("confirmImport"));
        click(board.item("confirmImport"));
        QTRY_VERIFY(board.itemTitled(QStringLiteral("早起的第一小时")));
        QVERIFY(board.showsDetailOf(board.itemTitled(QStringLiteral("早起的第一小时"))->id));
        QVERIFY_NO_QML_WARNINGS(board.window.harness());
    }
};

CORVADI_TEST(ContentPageTest)
#include "content_page_test.moc"
