/*
 * Hosts AppRootPage and AppDetailPage in small QML windows built from source strings, over a stub
 * controller, and checks what they show, where it stands and which stub counters move. A test
 * loads its window into a fresh QmlHarness, writes the stub's properties to choose a state, shows
 * the window and then drives it with key or mouse events. Behaviour is read back from the counters
 * on the stub, layout from the scene positions of items found by objectName. The stub does nothing
 * by itself, so a test that needs a refresh to start or end has to play the controller's part.
 * Each test ends by requiring that QML gave no warnings.
 */
#include "core/view_model/page_controller.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QKeySequence>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

using PageState = PageController::State;
// Short names for the states fed into the tables and page sources. They are still typed
// enumerators, so they need a cast to int before they go into an int column or a QML property.
constexpr PageState loading = PageState::Loading;
constexpr PageState failure = PageState::Failure;
constexpr PageState empty = PageState::Empty;
constexpr PageState content = PageState::Content;

// A controller stand-in: its state, its refreshing flag and a count of refresh() calls.
QByteArray stubController(PageState state = loading)
{
    // The state is spliced in as a decimal number because the QML side declares it as an int. The
    // stub becomes a property of the window, so the page's bindings reach it as `stub` and
    // stubOf() can read it from C++. Its refresh() counts and leaves `refreshing` alone, so a test
    // decides how long a refresh lasts.
    return QByteArray(R"(
        readonly property QtObject stub: QtObject {
            property int state: )") + QByteArray::number(int(state)) + R"(
            property bool refreshing: false
            property int refreshes: 0
            property int backs: 0
            property bool pinnedShown: false
            function refresh() { refreshes += 1 }
        })";
}

// A root page in a window of the given width: a column body, or a list of 200 rows.
QByteArray rootPage(int width, bool list, PageState state = loading)
{
    // The `model` and `delegate` lines go in for a list body alone; without them the AppText child
    // is the whole body, and with them it stands below the rows. The height is fixed at 700, which
    // the expected corner of the floating button and the limit on rows in view both rely on.
    return QByteArray(R"(
        import QtQuick
        import Corvadi
        Window {
            width: )") + QByteArray::number(width) + R"(; height: 700
            )" + stubController(state) + R"(
            AppRootPage {
                objectName: "page"
                anchors.fill: parent
                controller: stub
                title: "项目"
                subtitle: "3 个项目"
                failureText: "项目加载失败，请重试。"
                scrollerObjectName: "scroller"
                loadingBar.objectName: "loading"
                failureState.objectName: "failure"
                emptyState.objectName: "empty"
                emptyState.iconName: "folder_open"
                emptyState.title: "还没有项目"
                emptyState.message: "创建第一个项目。"
                headerActions: AppButton { objectName: "headerAction"; text: "新建项目" }
                floatingAction: Component {
                    AppFloatingButton { objectName: "floatingAction"; iconName: "add"; toolTip: "新建项目" }
                }
                leading: Rectangle { objectName: "leading"; width: 10; height: 20 }
                )" + (list ? R"(
                model: 200
                delegate: Rectangle { objectName: "row"; width: ListView.view.width; height: 40 }
                )" : "") + R"(
                AppText { objectName: "columnContent"; text: "内容" }
            }
        })";
}

// A detail page with a dialog it can open, in a 900 px window, after a control of the window's
// own (as the shell's sidebar stands before its pages).
const QByteArray detailPage = QByteArray(R"(
    import QtQuick
    import Corvadi
    Window {
        width: 900; height: 700
        )") + stubController() + R"(
        AppButton { objectName: "windowControl"; text: "侧栏" }
        AppDetailPage {
            objectName: "page"
            anchors.fill: parent
            controller: stub
            title: "第二期视频"
            backText: "返回项目"
            failureText: "项目不存在。"
            failureState.objectName: "failure"
            titleItem.objectName: "detailTitle"
            scrollerObjectName: "scroller"
            pinned: Rectangle { objectName: "pinned"; width: parent.width; height: 52; visible: stub.pinnedShown }
            onBack: stub.backs += 1
            AppButton { objectName: "openDialog"; text: "编辑"; onClicked: dialog.open() }
        }
        AppDialog { id: dialog; objectName: "dialog"; title: "编辑" }
    })";

// Works for both page sources because each declares the stub directly on its Window.
QObject* stubOf(QmlHarness& harness)
{
    return harness.window()->property("stub").value<QObject*>();
}

// False for an item that does not exist as well as for one that is hidden, itself or through a
// parent. A test can therefore ask about a part that the page may not have made yet, but cannot
// tell the two cases apart.
bool shown(QmlHarness& harness, const char* name)
{
    auto* item = harness.find<QQuickItem>(QString::fromLatin1(name));
    return item && item->isVisible();
}

// Both page sources pass this name as `scrollerObjectName`, so the lookup serves column, list and
// detail bodies alike.
QQuickItem* scroller(QmlHarness& harness)
{
    return harness.find<QQuickItem>(QStringLiteral("scroller"));
}

} // namespace

class PageScaffoldTest : public QObject {
    Q_OBJECT

private slots:
    // Crosses two bodies with four states, eight runs in all. `visible` holds the objectName of
    // the one part expected on show; in the content state that is the column text even when there
    // is a list.
    void rootPageShowsWhatTheStateAsksFor_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("visible");
        for (const bool list : {false, true}) {
            const char* body = list ? "list" : "column";
            QTest::addRow("%s, loading", body) << list << int(loading) << "loading";
            QTest::addRow("%s, failure", body) << list << int(failure) << "failure";
            QTest::addRow("%s, empty", body) << list << int(empty) << "empty";
            QTest::addRow("%s, content", body) << list << int(content) << "columnContent";
        }
    }

    void rootPageShowsWhatTheStateAsksFor()
    {
        QFETCH(bool, list);
        QFETCH(int, state);
        QFETCH(QString, visible);
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(900, list)));
        // The page was built in the loading state, so this also tests the switch to another state
        // and not just a page made in it.
        stubOf(harness)->setProperty("state", state);
        QVERIFY(harness.show());

        // Going through all four names proves that the expected part is visible and that the other
        // three are not: in the failure state, `failure` must compare true and the rest false.
        for (const char* part : {"loading", "failure", "empty", "columnContent"}) {
            QCOMPARE(shown(harness, part), visible == QLatin1String(part));
        }
        // The title and what leads stand in every state.
        QVERIFY(shown(harness, "pageTitle"));
        QVERIFY(shown(harness, "leading"));
        // A scroller without a `count` property gives an invalid QVariant, which toInt() turns
        // into 0. One comparison can then cover both bodies, with rows expected from the list in
        // the content state and nowhere else.
        const int rows = scroller(harness)->property("count").toInt();
        QCOMPARE(rows > 0, list && state == int(content));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void listBodyMakesOnlyTheRowsInView()
    {
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(900, true)));
        stubOf(harness)->setProperty("state", int(content));
        QVERIFY(harness.show());
        QQuickItem* list = scroller(harness);
        // `count` is the size of the model, whatever number of delegates exists, so it shows that
        // the rows below are few by choice of the view and not for lack of data.
        QCOMPARE(list->property("count").toInt(), 200);
        QVERIFY(list->property("reuseItems").toBool());
        const QList<QQuickItem*> made = harness.visibleItems(QStringLiteral("row"));
        QVERIFY(!made.isEmpty());
        // A 700 px window has room for 17.5 rows of 40 px. The limit of 30 leaves some slack and
        // still fails if the view showed all 200.
        QVERIFY2(made.size() < 30, qPrintable(QString::number(made.size())));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void failureCardRetriesThroughTheController()
    {
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(900, false)));
        QObject* stub = stubOf(harness);
        stub->setProperty("state", int(failure));
        QVERIFY(harness.show());
        // The page source names just the card, `failure`; the names of its title and its button
        // come from the card itself.
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("failureTitle"))->property("text").toString(),
                 QStringLiteral("项目加载失败，请重试。"));
        click(harness.find<QQuickItem>(QStringLiteral("failureAction")));
        QCOMPARE(stub->property("refreshes").toInt(), 1);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void keysRefresh_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5);
        QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R);
    }

    void keysRefresh()
    {
        QFETCH(QKeySequence, keys);
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(900, true)));
        QObject* stub = stubOf(harness);
        QVERIFY(harness.show());
        // The keys go to the window and the test focuses nothing first, so they have to work on a
        // page the user has not touched.
        QTest::keySequence(harness.window(), keys);
        QCOMPARE(stub->property("refreshes").toInt(), 1);

        // A page that is not shown (another branch's) leaves the keys alone.
        harness.find<QQuickItem>(QStringLiteral("page"))->setVisible(false);
        QTest::keySequence(harness.window(), keys);
        QCOMPARE(stub->property("refreshes").toInt(), 1);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void pullingPastTheTopRefreshes_data()
    {
        QTest::addColumn<bool>("list");
        QTest::newRow("column") << false;
        QTest::newRow("list") << true;
    }

    void pullingPastTheTopRefreshes()
    {
        QFETCH(bool, list);
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(900, list)));
        QObject* stub = stubOf(harness);
        stub->setProperty("state", int(content));
        QVERIFY(harness.show());
        QQuickWindow* window = harness.window();
        QPoint at(450, 200);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        // Twenty moves of 10 px take the pointer from y 200 to y 400. They are small because a
        // Flickable starts to drag only once the pointer has passed a threshold, and the pull
        // builds up over the moves after that.
        for (int step = 0; step < 20; ++step) {
            at.ry() += 10;
            QTest::mouseMove(window, at);
        }
        // The indicator has to be there while the button is still down; the refresh is counted
        // after the release, and exactly 1 rules out a pull that fires repeatedly.
        QVERIFY(shown(harness, "scrollerPullToRefresh"));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QCOMPARE(stub->property("refreshes").toInt(), 1);

        // The ring turns while the controller refreshes, and goes when it is done.
        stub->setProperty("refreshing", true);
        QTRY_VERIFY(shown(harness, "scrollerPullToRefreshProgress"));
        stub->setProperty("refreshing", false);
        QTRY_VERIFY(!shown(harness, "scrollerPullToRefresh"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The frame every root page shares: side margins 16 below 720 and 32 from it, at most 1120
    // wide and centred, the title below the top padding and clear of the compact menu button.
    void rootPageKeepsTheSharedFrame_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("titleX");
        QTest::addColumn<qreal>("titleY");
        QTest::addColumn<qreal>("areaWidth");
        // At 600 the area is 600 - 2 * 16 = 568, and the title moves a further 40 in. At 900 it is
        // 900 - 2 * 32 = 836. At 1300 the margins would leave 1236, so the cap of 1120 applies and
        // centring gives x = (1300 - 1120) / 2 = 90.
        QTest::newRow("600") << 600 << qreal(16 + 40) << qreal(12) << qreal(568);
        QTest::newRow("900") << 900 << qreal(32) << qreal(32) << qreal(836);
        QTest::newRow("1300") << 1300 << qreal(90) << qreal(32) << qreal(1120);
    }

    void rootPageKeepsTheSharedFrame()
    {
        QFETCH(int, width);
        QFETCH(qreal, titleX);
        QFETCH(qreal, titleY);
        QFETCH(qreal, areaWidth);
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(width, true)));
        QVERIFY(harness.show());
        // Mapping the origin to the scene gives the title's place in the window whatever items lie
        // between them.
        const QPointF title = harness.find<QQuickItem>(QStringLiteral("pageTitle"))->mapToScene(QPointF());
        QCOMPARE(title.x(), titleX);
        QCOMPARE(title.y(), titleY);
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("page"))->property("contentAreaWidth").toReal(), areaWidth);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void floatingActionStandsInForTheHeaderBelow720_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("floating");
        // 719 and 720 pin the breakpoint from both sides: 720 itself already counts as wide.
        QTest::newRow("600") << 600 << true;
        QTest::newRow("719") << 719 << true;
        QTest::newRow("720") << 720 << false;
        QTest::newRow("1300") << 1300 << false;
    }

    void floatingActionStandsInForTheHeaderBelow720()
    {
        QFETCH(int, width);
        QFETCH(bool, floating);
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(width, false)));
        QVERIFY(harness.show());
        QCOMPARE(shown(harness, "floatingAction"), floating);
        QCOMPARE(shown(harness, "headerAction"), !floating);
        // The button is looked up inside the branch because a wide page need not have one. Its
        // bottom right corner stands 16 px in from both window edges, so at 600 wide it is (584,
        // 684).
        if (floating) {
            auto* button = harness.find<QQuickItem>(QStringLiteral("floatingAction"));
            const QPointF corner = button->mapToScene(QPointF(button->width(), button->height()));
            QCOMPARE(button->height(), 56.0);
            QCOMPARE(corner, QPointF(width - 16, 700 - 16));
        }
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The rows start one spacing (24) below what leads them, and the content column below the
    // rows; when what stands above the rows grows (a day navigator opens), a page shown from its
    // top stays there instead of keeping its rows in place.
    void rowsFollowTheTopOfThePage_data()
    {
        QTest::addColumn<bool>("madeWithContent");
        QTest::newRow("content arriving") << false;
        QTest::newRow("made showing content") << true;
    }

    void rowsFollowTheTopOfThePage()
    {
        QFETCH(bool, madeWithContent);
        QmlHarness harness;
        QVERIFY(harness.load(rootPage(900, true, madeWithContent ? content : loading)));
        // This write changes something in the first row of the table alone; in the second the page
        // was already built in the content state.
        stubOf(harness)->setProperty("state", int(content));
        QVERIFY(harness.show());
        auto* title = harness.find<QQuickItem>(QStringLiteral("pageTitle"));
        auto* leading = harness.find<QQuickItem>(QStringLiteral("leading"));
        // The rows share one objectName, so the topmost is found by its position and not by its
        // place in the list. They are looked up again on each call because QTRY_COMPARE repeats
        // the call while the view may replace them. With no rows the result is the largest qreal,
        // which fails the comparison.
        const auto firstRowTop = [&harness] {
            const QList<QQuickItem*> rows = harness.visibleItems(QStringLiteral("row"));
            qreal top = std::numeric_limits<qreal>::max();
            for (const QQuickItem* row : rows) {
                top = std::min(top, row->mapToScene(QPointF()).y());
            }
            return top;
        };
        const auto leadingBottom = [leading] { return leading->mapToScene(QPointF(0, leading->height())).y(); };
        QCOMPARE(title->mapToScene(QPointF()).y(), 32.0);
        QCOMPARE(firstRowTop(), leadingBottom() + 24);

        // The leading item grows from 20 to 300, so the rows have to move down by 280 while the
        // title stays at 32. A view that held its rows still would push the title out at the top
        // instead.
        leading->setHeight(300);
        QTRY_COMPARE(title->mapToScene(QPointF()).y(), 32.0);
        QTRY_COMPARE(firstRowTop(), leadingBottom() + 24);

        // The last row, then the content column.
        QQuickItem* list = scroller(harness);
        // The rows take 200 * 40 = 8,000 px and the view makes just those near it, so the last one
        // can be measured only after this jump.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        auto* column = harness.find<QQuickItem>(QStringLiteral("columnContent"));
        QTRY_VERIFY(column->isVisible());
        const QList<QQuickItem*> rows = harness.visibleItems(QStringLiteral("row"));
        qreal lastRowBottom = 0;
        for (const QQuickItem* row : rows) {
            lastRowBottom = std::max(lastRowBottom, row->mapToScene(QPointF(0, row->height())).y());
        }
        // The column starts right at the last row's bottom edge; the spacing of 24 above the first
        // row has no counterpart here.
        QCOMPARE(column->mapToScene(QPointF()).y(), lastRowBottom);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void detailPageGoesBackInEveryState_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("loading") << int(loading);
        QTest::newRow("failure") << int(failure);
        QTest::newRow("content") << int(content);
    }

    void detailPageGoesBackInEveryState()
    {
        QFETCH(int, state);
        QmlHarness harness;
        QVERIFY(harness.load(detailPage));
        QObject* stub = stubOf(harness);
        stub->setProperty("state", state);
        QVERIFY(harness.show());
        QCOMPARE(shown(harness, "failure"), state == int(failure));

        // The stub's onBack handler counts and leaves the page in place, so one page can be asked
        // to go back twice, first by key and then by the arrow.
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        QCOMPARE(stub->property("backs").toInt(), 1);

        // Tab from the page's start reaches the back arrow, which goes back too.
        QTest::keyClick(harness.window(), Qt::Key_Tab);
        // `windowControl` comes before the page in the window, so tabbing from the window's start
        // would land there first. Focus on the arrow shows that the page has made itself the
        // starting point.
        auto* back = harness.find<QQuickItem>(QStringLiteral("appBarBack"));
        QVERIFY(back->hasActiveFocus());
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(stub->property("backs").toInt(), 2);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The pinned strip stands between the bar and the scrolling body, and takes no room hidden.
    void detailPageKeepsItsPinnedStripUnderTheBar()
    {
        QmlHarness harness;
        QVERIFY(harness.load(detailPage));
        QObject* stub = stubOf(harness);
        stub->setProperty("state", int(content));
        QVERIFY(harness.show());
        auto* title = harness.find<QQuickItem>(QStringLiteral("detailTitle"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("第二期视频"));
        // The title's direct parent stands for the bar, and since the page begins at y 0 its
        // height is also the bar's bottom edge in the scene. An extra item wrapped round the title
        // would change what is measured here.
        const qreal barBottom = title->parentItem()->height();
        QCOMPARE(scroller(harness)->mapToScene(QPointF()).y(), barBottom);

        stub->setProperty("pinnedShown", true);
        auto* pinned = harness.find<QQuickItem>(QStringLiteral("pinned"));
        // 52 is the strip's height in the page source. Waiting for the body to move means the
        // layout has settled before the strip itself is compared without a wait.
        QTRY_COMPARE(scroller(harness)->mapToScene(QPointF()).y(), barBottom + 52);
        QCOMPARE(pinned->mapToScene(QPointF()).y(), barBottom);
        QCOMPARE(pinned->width(), harness.window()->width());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Escape closes a dialog open over the page and does not also leave the page.
    void escapeClosesADialogFirst()
    {
        QmlHarness harness;
        QVERIFY(harness.load(detailPage));
        QObject* stub = stubOf(harness);
        stub->setProperty("state", int(content));
        QVERIFY(harness.show());
        click(harness.find<QQuickItem>(QStringLiteral("openDialog")));
        QObject* dialog = harness.find<QObject>(QStringLiteral("dialog"));
        // `opened` turns true once the opening transition has ended, so Escape does not arrive
        // halfway through it.
        QTRY_VERIFY(dialog->property("opened").toBool());

        QTest::keyClick(harness.window(), Qt::Key_Escape);
        // `visible` stays true during the closing transition. Waiting for it to end keeps the
        // second Escape from reaching a dialog that is still closing.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(stub->property("backs").toInt(), 0);
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        QCOMPARE(stub->property("backs").toInt(), 1);
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
CORVADI_TEST(PageScaffoldTest)
#include "page_scaffold_test.moc"
