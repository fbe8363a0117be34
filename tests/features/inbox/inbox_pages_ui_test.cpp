#include "app.h"
#include "core/feedback/ostrel_notice.h"
#include "core/platform/engine_bootstrap.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "features/dashboard/signed_in_window.h"
#include "features/inbox/presentation/inbox_card.h"
#include "features/inbox/presentation/inbox_detail_page_controller.h"
#include "features/inbox/presentation/inbox_page_controller.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QKeySequence>
#include <QPoint>
#include <QPointF>
#include <QQuickWindow>
#include <QTest>

namespace {

// The creator-week window on the material library.
struct LibraryWindow {
    bool open(int width)
    {
        if (!window.open(width)) {
            return false;
        }
        window.router().go(AppRoutes::inbox);
        return QTest::qWaitFor([this] { return item("inboxCard") != nullptr; });
    }

    RouteEntry* inboxTop()
    {
        return window.router().shell() ? window.router().shell()->branch(ShellBranch::Inbox).top() : nullptr;
    }

    InboxPageController* library() { return qobject_cast<InboxPageController*>(inboxTop()->controller()); }
    InboxDetailPageController* detail() { return qobject_cast<InboxDetailPageController*>(inboxTop()->controller()); }

    // The id of the seeded item whose title starts so.
    QString idOf(const QString& titleStart)
    {
        for (const InboxCard& card : library()->cardModel()->items()) {
            if (card.title.startsWith(titleStart)) {
                return card.id;
            }
        }
        return {};
    }

    bool openDetail(const QString& titleStart)
    {
        window.router().push(AppRoutes::inboxDetail(idOf(titleStart)));
        return QTest::qWaitFor([this] { return item("inboxMainButton") != nullptr; });
    }

    const NoticeQueue& notices() { return EngineBootstrap::of(&window.harness().engine()).notices(); }
    QQuickWindow* quickWindow() { return window.harness().window(); }
    QQuickItem* item(const char* name) const { return window.visibleItem(QString::fromLatin1(name)); }
    QList<QQuickItem*> items(const char* name) { return window.harness().visibleItems(QString::fromLatin1(name)); }

    SignedInWindow window;
};

// A detail page below 600 (the menu header) and above it (the three buttons).
void narrowAndWideDetailPages()
{
    QTest::addColumn<int>("width");
    QTest::newRow("500") << 500;
    QTest::newRow("1300") << 1300;
}

} // namespace

class InboxPagesUiTest : public QObject {
    Q_OBJECT

private slots:
    // The add button stands in the header from 720, floats below; long titles are cut beside their
    // chips, never under them.
    void theLibraryFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("600") << 600;
        QTest::newRow("900") << 900;
        QTest::newRow("1300") << 1300;
    }

    void theLibraryFollowsTheWidth()
    {
        QFETCH(int, width);
        LibraryWindow page;
        QVERIFY(page.open(width));
        QCOMPARE(bool(page.item("createInboxFab")), width < 720);
        QCOMPARE(bool(page.item("createInboxButton")), width >= 720);
        for (QQuickItem* title : page.items("inboxCardTitle")) {
            QVERIFY(title->x() + title->width() <= title->parentItem()->width());
        }
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // A chip narrows the list; a search for nothing shows the empty state; a card opens its page.
    void chipsSearchAndCards()
    {
        LibraryWindow page;
        QVERIFY(page.open(1300));
        const int all = page.library()->cardModel()->items().size();
        click(page.item("inboxFilter6"));
        QTRY_COMPARE(page.library()->cardModel()->items().size(), 1);
        click(page.item("inboxFilter0"));
        QTRY_COMPARE(page.library()->cardModel()->items().size(), all);

        // Before the search changes the list: afterwards the view keeps spare cards for reuse,
        // which a lookup by name can't tell from those shown.
        click(page.item("inboxCard"));
        QTRY_VERIFY(page.window.router().location().startsWith(QStringLiteral("/inbox/")));
        QTRY_VERIFY(page.item("inboxMainButton"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Escape);
        QTRY_COMPARE(page.window.router().location(), AppRoutes::inbox);

        click(page.item("inboxSearchField"));
        QTRY_VERIFY(page.item("inboxSearchField")->hasActiveFocus());
        typeText(page.quickWindow(), QStringLiteral("没有这样的素材"));
        QTRY_COMPARE(page.library()->searchText(), QStringLiteral("没有这样的素材"));
        QVERIFY(page.item("inboxSearchField")->hasActiveFocus());
        QTRY_VERIFY(page.item("inboxEmptyCard"));
        page.library()->setSearchText(QString());
        QTRY_COMPARE(page.library()->cardModel()->items().size(), all);
        QTRY_VERIFY(page.item("inboxCard"));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // From the search field Tab walks the seven chips, Return chooses one, and Tab goes on to the
    // cards, where Return opens the entry.
    void theKeyboardReachesChipsAndCards()
    {
        LibraryWindow page;
        QVERIFY(page.open(1300));
        click(page.item("inboxSearchField"));
        QTRY_VERIFY(page.item("inboxSearchField")->hasActiveFocus());
        for (int chip = 0; chip < 7; ++chip) {
            QTest::keyClick(page.quickWindow(), Qt::Key_Tab);
            QTRY_COMPARE(page.quickWindow()->activeFocusItem()->objectName(), QStringLiteral("inboxFilter%1").arg(chip));
            if (chip == 1) {
                QTest::keyClick(page.quickWindow(), Qt::Key_Return);
                QTRY_COMPARE(page.library()->filterIndex(), 1);
            }
        }
        QTest::keyClick(page.quickWindow(), Qt::Key_Tab);
        QTRY_COMPARE(page.quickWindow()->activeFocusItem()->objectName(), QStringLiteral("inboxCard"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Return);
        QTRY_VERIFY(page.item("inboxMainButton"));
        QVERIFY(page.window.router().location().startsWith(QStringLiteral("/inbox/")));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // F5, Ctrl+R and a pull down past the top sync (the cloud is out of reach, so the pass fails)
    // and still reload the library.
    void theLibraryRefreshes_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5);
        QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("pull") << QKeySequence();
    }

    void theLibraryRefreshes()
    {
        QFETCH(QKeySequence, keys);
        LibraryWindow page;
        QVERIFY(page.open(900));
        if (keys.isEmpty()) {
            QPoint at(450, 300);
            QTest::mousePress(page.quickWindow(), Qt::LeftButton, {}, at);
            for (int step = 0; step < 20; ++step) {
                at.ry() += 10;
                QTest::mouseMove(page.quickWindow(), at);
            }
            QVERIFY(page.item("inboxScrollerPullToRefresh"));
            QTest::mouseRelease(page.quickWindow(), Qt::LeftButton, {}, at);
        } else {
            QTest::keySequence(page.quickWindow(), keys);
        }
        QVERIFY(page.library()->isRefreshing());
        QTRY_VERIFY(!page.library()->isRefreshing());
        QVERIFY(page.item("inboxCard"));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // "新建" opens the editor; a blank form shows its notice and stays; Escape closes it.
    void theEditorRefusesABlankForm()
    {
        LibraryWindow page;
        QVERIFY(page.open(1300));
        click(page.item("createInboxButton"));
        QTRY_VERIFY(page.item("inboxTitleField"));
        QVERIFY(!page.item("inboxDiscussionField"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Tab);
        typeText(page.quickWindow(), QStringLiteral("  "));
        QTest::keyClick(page.quickWindow(), Qt::Key_Return);
        QTRY_COMPARE(page.notices().message(), QStringLiteral("请填写标题和摘要"));
        QVERIFY(page.item("inboxTitleField"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!page.item("inboxTitleField"));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // The conflicted call notes show the cloud's title; a narrow page offers a menu in place of the
    // three buttons.
    void theDetailPageShowsTheConflict_data() { narrowAndWideDetailPages(); }

    void theDetailPageShowsTheConflict()
    {
        QFETCH(int, width);
        LibraryWindow page;
        QVERIFY(page.open(width));
        QVERIFY(page.openDetail(QStringLiteral("周末探店")));
        QTRY_VERIFY(page.item("inboxRemoteTitle"));
        QCOMPARE(page.item("inboxRemoteTitle")->property("text").toString(),
                 QStringLiteral("远端标题：周末探店合作方案（品牌方修订版）"));
        QCOMPARE(bool(page.item("inboxEditButton")), !page.item("inboxDetailMenuButton"));
        QCOMPARE(bool(page.item("inboxEditButton")), width >= 600);
        // 32 below the last section.
        QQuickItem* panel = page.item("inboxConflictPanel");
        QQuickItem* column = panel->parentItem()->parentItem();
        QQuickItem* above = nullptr;
        for (QQuickItem* block : column->childItems()) {
            if (block == panel->parentItem()) {
                break;
            }
            above = block->isVisible() && block->height() > 0 ? block : above;
        }
        QVERIFY(above);
        QCOMPARE(panel->mapToItem(column, QPointF()).y() - (above->y() + above->height()), 32.0);
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // An id that is not loaded shows only its sentence, in the middle of the page, and no actions.
    void aMissingEntryShowsOnlyItsSentence_data() { narrowAndWideDetailPages(); }

    void aMissingEntryShowsOnlyItsSentence()
    {
        QFETCH(int, width);
        LibraryWindow page;
        QVERIFY(page.open(width));
        page.window.router().push(AppRoutes::inboxDetail(QStringLiteral("no-such-entry")));
        QTRY_VERIFY(page.item("inboxDetailMissingTitle"));
        QQuickItem* sentence = page.item("inboxDetailMissingTitle");
        QCOMPARE(sentence->property("text").toString(), QStringLiteral("条目不存在或已删除"));
        QQuickItem* surface = page.item("inbox-detail-surface");
        const QPointF middle = sentence->mapToItem(surface, sentence->boundingRect().center());
        QVERIFY2(qAbs(middle.y() - surface->height() / 2) < sentence->height(), qPrintable(QString::number(middle.y())));
        QVERIFY(qAbs(middle.x() - surface->width() / 2) < 1);
        for (const char* action : {"inboxEditButton", "inboxDetailMenuButton", "inboxMainButton", "inboxDetailChips"}) {
            QVERIFY2(!page.item(action), action);
        }
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // 删除 asks first; "取消" keeps the entry, "删除" removes it and leads back to the library.
    void deletingAsksFirst()
    {
        LibraryWindow page;
        QVERIFY(page.open(1300));
        const QString id = page.idOf(QStringLiteral("纪录片"));
        QVERIFY(page.openDetail(QStringLiteral("纪录片")));
        click(page.item("inboxDeleteButton"));
        QTRY_VERIFY(page.item("confirmMessage"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!page.item("confirmMessage"));
        QCOMPARE(page.window.router().location(), AppRoutes::inboxDetail(id));

        click(page.item("inboxDeleteButton"));
        QTRY_VERIFY(page.item("confirmMessage"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Return);
        QTRY_COMPARE(page.window.router().location(), AppRoutes::inbox);
        QTRY_VERIFY(page.idOf(QStringLiteral("纪录片")).isEmpty());
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }
};

CORVADI_TEST(InboxPagesUiTest)
#include "inbox_pages_ui_test.moc"
