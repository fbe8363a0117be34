/*
 * Drives a conversion page's view model through whole visits: load, first draft, revise, restore,
 * cancel and confirm. The fixture stores one inbox item and opens view models on it, so a test can
 * leave the page and come back to the same stored session. Steps run as coroutines that `await`
 * runs to their end, while `Started` leaves one in flight to test overlap and early destruction. A
 * failed load is only kept in `error()`, while a failed step is kept there and also thrown to the
 * caller. The scripted model counts its calls, which shows when a step did without it.
 */
#include "conversion_fixture.h"
#include "core/utils/errors.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/inbox/conversion/provider/inbox_conversion_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Order and repeats are kept, so a comparison with the result also checks the order of the
// configs.
QStringList namesOf(const QList<AiProviderConfig>& configs)
{
    QStringList names;
    for (const AiProviderConfig& config : configs) {
        names << config.providerName;
    }
    return names;
}

// The failure has to be rethrown because an exception_ptr can't be inspected directly. It must not
// be null, and an exception that is neither of the two types leaves this function and fails the
// test.
QString messageOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ArgumentError& error) {
        return error.message();
    } catch (const MessageError& error) {
        return error.message();
    }
}

// A conversion page's view model over the real service, repositories and key store, with a
// scripted model whose default provider "Qwen" has a key; each `open` is a new visit of the page.
struct Fixture : ConversionServiceFixture {
    // Returns only after the load has ended. A load that fails doesn't throw here, so the caller
    // must look at `error()`.
    std::unique_ptr<InboxConversionViewModel> open(const QString& inboxId)
    {
        auto viewModel = std::make_unique<InboxConversionViewModel>(
            inboxId, InboxConversionViewModel::Services{inbox, ai.settings, ai.repository, ai.secrets, service});
        await(viewModel->load());
        return viewModel;
    }

    // Opens the page and makes the first draft, which costs one call to the model. Without a
    // provider id the choice is left to the view model.
    std::unique_ptr<InboxConversionViewModel> openWithDraft(std::optional<QString> providerId = std::nullopt)
    {
        auto viewModel = open(item.id);
        await(viewModel->createV1(std::nullopt, std::nullopt, std::move(providerId)));
        return viewModel;
    }

    // Made once per fixture, so repeated visits by `item.id` meet the same stored session.
    InboxItem item = newInboxItem();
};

} // namespace

// The state of one visit of a conversion page and the steps it runs, one at a time.
class InboxConversionViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void loadTakesTheItemTheDefaultsAndTheUsableProvidersInOrder()
    {
        Fixture fixture;
        // Saved with bilibili first, yet expected below with douyin first: the page lists
        // platforms in its own order, not in the order they were saved.
        fixture.ai.saveDefaults({ContentPlatform::bilibili, ContentPlatform::douyin}, 55);
        fixture.ai.addConfig(QStringLiteral("Zeta"), false);
        fixture.ai.addConfig(QStringLiteral("Alpha"), false);
        fixture.ai.addConfig(QStringLiteral("Keyless"), false, false);
        fixture.ai.addConfig(QStringLiteral("Disabled"), false, true, false);
        const auto viewModel = fixture.open(fixture.item.id);
        QVERIFY(!viewModel->isLoading());
        QVERIFY(!viewModel->error());
        QCOMPARE(viewModel->item()->id, fixture.item.id);
        QVERIFY(!viewModel->session());
        // The default comes first and the rest follow by name, although Zeta was added before
        // Alpha. Keyless and Disabled drop out because neither can be used.
        QCOMPARE(namesOf(viewModel->providers()), (QStringList{"Qwen", "Alpha", "Zeta"}));
        QCOMPARE(viewModel->targetPlatforms(), (QList{ContentPlatform::douyin, ContentPlatform::bilibili}));
        QCOMPARE(viewModel->durationSeconds(), 55);
    }

    void withoutAKeyNoProviderIsUsable()
    {
        Fixture fixture;
        // The key has to go before the visit opens, since the providers are checked after a single
        // load.
        await(fixture.ai.secrets.clearApiKey(fixture.configIdNamed(QStringLiteral("Qwen"))));
        QVERIFY(!fixture.open(fixture.item.id)->hasProvider());
    }

    void aMissingItemFailsTheLoad()
    {
        Fixture fixture;
        // No item has this id. The load still ends, with `isLoading()` false, and leaves its
        // failure in `error()` instead of throwing it out of `open`.
        const auto viewModel = fixture.open(uuid(99));
        QVERIFY(!viewModel->isLoading());
        QVERIFY(!viewModel->item());
        QCOMPARE(messageOf(viewModel->error()), InboxConversionViewModel::missingItemMessage);
    }

    void aReopenedPageTakesUpTheActiveSessionWithoutTheAi()
    {
        Fixture fixture;
        // The first view model is a temporary that is gone after this statement. Only the copied
        // session survives, so the second visit has to find its state in storage.
        const ConversionSession started = fixture.openWithDraft()->session().value();
        const auto reopened = fixture.open(fixture.item.id);
        QCOMPARE(sessionState(reopened->session().value()), sessionState(started));
        // The one call is the one that made the first draft; reopening added none.
        QCOMPARE(fixture.aiCalls(), 1);
    }

    void theDurationStaysWithinHalfAMinuteAndAMinute_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("stored");
        QTest::newRow("too short") << 10 << 30;
        QTest::newRow("within") << 50 << 50;
        QTest::newRow("too long") << 90 << 60;
    }

    // Values outside 30 to 60 are moved to the nearer bound instead of being refused: 10 becomes
    // 30, 90 becomes 60, and 50 stays as it is.
    void theDurationStaysWithinHalfAMinuteAndAMinute()
    {
        QFETCH(int, asked);
        QFETCH(int, stored);
        Fixture fixture;
        const auto viewModel = fixture.open(fixture.item.id);
        viewModel->setDuration(asked);
        QCOMPARE(viewModel->durationSeconds(), stored);
    }

    void aFailedStepIsKeptAndReachesTheCaller()
    {
        Fixture fixture;
        const auto viewModel = fixture.open(fixture.item.id);
        // Douyin is the only platform chosen by default here, so one toggle empties the selection.
        viewModel->togglePlatform(ContentPlatform::douyin);
        QVERIFY(viewModel->targetPlatforms().isEmpty());
        // The check for platforms comes before the model is asked, hence zero calls below. The
        // busy flag must be cleared on this path too, or the page could not try again.
        QVERIFY_THROWS_EXCEPTION(ArgumentError, await(viewModel->createV1(std::nullopt, std::nullopt, std::nullopt)));
        QCOMPARE(messageOf(viewModel->error()), InboxConversionViewModel::noPlatformMessage);
        QVERIFY(!viewModel->isBusy());
        QCOMPARE(fixture.aiCalls(), 0);

        // The second toggle puts the platform back. The successful step then clears the error that
        // the failed one left.
        viewModel->togglePlatform(ContentPlatform::douyin);
        await(viewModel->createV1(std::nullopt, std::nullopt, std::nullopt));
        QVERIFY(!viewModel->error());
        QCOMPARE(viewModel->session()->revisions.size(), 1);
    }

    void theStepsReplaceTheSession()
    {
        Fixture fixture;
        const auto viewModel = fixture.openWithDraft();
        await(viewModel->revise(QStringLiteral("更短"), std::nullopt));
        // The id is copied out first because the restore replaces the session it is read from.
        const QString first = viewModel->session()->revisions.constFirst().id;
        await(viewModel->restore(first));
        // Restoring adds a revision and drops none: the first draft, its revision and the restored
        // copy make three. The current draft equals the first one again.
        QCOMPARE(viewModel->session()->revisions.size(), 3);
        QCOMPARE(viewModel->session()->currentRevision().draft, viewModel->session()->revisions.constFirst().draft);
        await(viewModel->cancel());
        QCOMPARE(viewModel->session()->status, ConversionSessionStatus::cancelled);
    }

    // A reopened page has chosen no provider; the revision must neither switch providers silently nor
    // fail while one can be used.
    void aRevisionAfterReopeningAsksTheDraftsProviderElseTheFirstUsable_data()
    {
        QTest::addColumn<bool>("makerKeepsKey");
        QTest::addColumn<bool>("defaultKeepsKey");
        QTest::addColumn<QString>("asked");
        // The default Qwen would be first in line here, so the expected Zeta shows that the
        // draft's maker takes precedence.
        QTest::newRow("maker usable") << true << true << "Zeta";
        // With Zeta's key gone the choice falls to the first usable provider, which is the default
        // Qwen and not Alpha.
        QTest::newRow("maker unusable") << false << true << "Qwen";
        // Without Qwen the first usable provider would be Alpha, so Zeta can only come from the
        // draft.
        QTest::newRow("default unusable") << true << false << "Zeta";
    }

    void aRevisionAfterReopeningAsksTheDraftsProviderElseTheFirstUsable()
    {
        QFETCH(bool, makerKeepsKey);
        QFETCH(bool, defaultKeepsKey);
        QFETCH(QString, asked);
        Fixture fixture;
        const QString qwen = fixture.configIdNamed(QStringLiteral("Qwen"));
        fixture.ai.addConfig(QStringLiteral("Alpha"), false);
        const AiProviderConfig zeta = fixture.ai.addConfig(QStringLiteral("Zeta"), false);
        fixture.openWithDraft(zeta.id);
        // Keys are cleared after the draft exists, since making it needs Zeta's key, and before
        // the page is reopened, so that the new visit loads the changed providers.
        if (!makerKeepsKey) {
            await(fixture.ai.secrets.clearApiKey(zeta.id));
        }
        if (!defaultKeepsKey) {
            await(fixture.ai.secrets.clearApiKey(qwen));
        }
        const auto reopened = fixture.open(fixture.item.id);
        await(reopened->revise(QStringLiteral("更短"), std::nullopt));
        QVERIFY(!reopened->error());
        // The first recorded config belongs to the draft, so the last one is that of the revision.
        QCOMPARE(fixture.ai.provider.configs.constLast().providerName, asked);
        QCOMPARE(reopened->session()->revisions.size(), 2);
    }

    void aConfirmAskedTwiceMakesOneContentItem()
    {
        Fixture fixture;
        const auto viewModel = fixture.openWithDraft();
        // The first confirm is started but not waited for, which leaves the view model busy while
        // the second one is asked.
        Started<std::optional<QString>> first(viewModel->confirm());
        QVERIFY(viewModel->isBusy());
        // A confirm during a running one returns nothing and does no work; the first still
        // delivers the content id.
        QCOMPARE(await(viewModel->confirm()), std::nullopt);
        const std::optional<QString> contentId = first.result();
        QVERIFY(contentId);
        QCOMPARE(viewModel->session()->status, ConversionSessionStatus::completed);
        QCOMPARE(viewModel->session()->convertedContentId, contentId);
        QCOMPARE(viewModel->item()->status, InboxStatus::converted);
        QCOMPARE(fixture.conversionCounts(), QStringLiteral("1,1,1"));
    }

    void aStepMayOutliveTheViewModel()
    {
        Fixture fixture;
        auto viewModel = fixture.open(fixture.item.id);
        // The model holds back its answer, so the step is suspended inside the call when the view
        // model goes.
        fixture.ai.provider.holding = true;
        Started<void> generating(viewModel->createV1(std::nullopt, std::nullopt, std::nullopt));
        // Waits until the step has reached the model. Destroying the view model earlier would test
        // a different moment.
        QTRY_COMPARE(fixture.aiCalls(), 1);
        viewModel.reset();
        // Released only after the view model is gone, so the rest of the step runs without it. The
        // draft is still stored; the last count is 0 because nothing was confirmed.
        fixture.ai.provider.release();
        generating.result();
        QCOMPARE(fixture.conversionCounts(), QStringLiteral("1,1,0"));
    }
};

CORVADI_TEST(InboxConversionViewModelTest)
#include "inbox_conversion_view_model_test.moc"
