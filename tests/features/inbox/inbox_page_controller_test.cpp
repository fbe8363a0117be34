/*
 * Drives InboxPageController without a window, over a view model whose repository the tests can
 * hold back, make fail or fill. Each test builds the fixture first and the page on its view model,
 * then acts on either and reads the outcome from the page's state, its card model or the
 * repository's log. Loads are asynchronous, so a refresh is awaited or its outcome polled before
 * it is judged.
 */
#include "core/utils/errors.h"
#include "features/inbox/presentation/inbox_card.h"
#include "features/inbox/presentation/inbox_page_controller.h"
#include "inbox_library_fixture.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

// The material library page without a window: its state, its cards under the chip and the search,
// new entries through the editor and the way to an entry's page.
class InboxPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    // Loading and Failure stand in for a list that has nothing yet; once items are there, a failed
    // refresh leaves Content in place.
    void theLibraryShowsLoadingOrTheFailureOnlyWithoutItems()
    {
        LibraryUnderTest library(false);
        InboxPageController page(*library.viewModel, [](const QString&) {}, {});
        // The hold has to be placed before the sign-in that starts the load, or Loading could be
        // over before it is checked.
        auto load = library.repository.all.holdNext();
        library.signIn();
        QCOMPARE(page.state(), PageController::State::Loading);
        load->fail(StateError(QStringLiteral("database is locked")));
        QTRY_COMPARE(page.state(), PageController::State::Failure);

        await(library.viewModel->refresh());
        QCOMPARE(page.state(), PageController::State::Content);
        library.repository.all.failNext(QStringLiteral("database is locked"));
        await(library.viewModel->refresh());
        QCOMPARE(page.state(), PageController::State::Content);

        QVERIFY(!page.showsNoMatch());
        // A search without matches empties only the cards. The state describes the loaded items,
        // so it stays Content and showsNoMatch() carries the difference.
        page.setSearchText(QStringLiteral("no such text"));
        QCOMPARE(page.state(), PageController::State::Content);
        QVERIFY(page.showsNoMatch());
    }

    // The chips and the search reach the shared view model, and the cards follow it.
    void theCardsFollowTheChipAndTheSearch()
    {
        LibraryUnderTest library;
        library.repository.all.value.append(inboxItemOf(QStringLiteral("tagged"), InboxType::idea,
                                                        InboxStatus::unprocessed, QStringLiteral("T"),
                                                        {QStringLiteral("ai")}));
        InboxPageController page(*library.viewModel, [](const QString&) {}, {});
        await(library.viewModel->refresh());
        QCOMPARE(page.cardModel()->items().size(), 5);
        QCOMPARE(page.filterChoices().size(), 7);

        page.setFilterIndex(6);
        QCOMPARE(library.viewModel->filter(), InboxFilter::archived);
        QCOMPARE(page.cardModel()->items().size(), 1);
        // Chip and search narrow together, so the archived chip has to be left first: the tagged
        // item is unprocessed. Padded and in capitals, " AI " still finds the tag "ai".
        page.setFilterIndex(0);
        page.setSearchText(QStringLiteral(" AI "));
        QCOMPARE(page.cardModel()->items().size(), 1);
        const InboxCard card = page.cardModel()->items().first();
        QCOMPARE(card.tags, QStringList{"#ai"});
        QCOMPARE(card.sourceText, QStringLiteral("manual"));
        QCOMPARE(card.typeLabel, QStringLiteral("灵感"));
        QCOMPARE(card.statusLabel, QStringLiteral("待处理"));
        QVERIFY(card.collectedText.startsWith(QStringLiteral("收录于 ")));
    }

    void newEntriesComeFromTheEditorAndCardsOpenTheirPage()
    {
        LibraryUnderTest library;
        QStringList pushed;
        InboxPageController page(*library.viewModel, [&pushed](const QString& to) { pushed << to; }, {});
        QTRY_VERIFY(!library.viewModel->isLoading());
        // A cancelled editor ends its action too, so each create() adds one signal; the spy must
        // listen before the first.
        QSignalSpy finished(&page, &PageController::actionFinished);

        page.create();
        page.inboxEditor()->finish(false);
        QTRY_COMPARE(finished.size(), 1);
        page.create();
        page.inboxEditor()->editor()->setProperty("itemTitle", QStringLiteral(" 新点子 "));
        page.inboxEditor()->editor()->setProperty("summary", QStringLiteral("摘要"));
        QVERIFY(page.inboxEditor()->editor()->submit());
        page.inboxEditor()->finish(true);
        QTRY_COMPARE(finished.size(), 2);
        // Two create() calls leave one entry, as the cancelled one never reached the repository.
        // The title still ends in its space: the form passes it on untrimmed.
        QCOMPARE(library.repository.log, QStringList{"create: 新点子 "});

        page.open(QStringLiteral("idea"));
        QCOMPARE(pushed, QStringList{"/inbox/idea"});
    }
};

CORVADI_TEST(InboxPageControllerTest)
#include "inbox_page_controller_test.moc"
