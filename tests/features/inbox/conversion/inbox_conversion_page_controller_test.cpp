/*
 * Exercises the conversion page's controller together with its view model and the conversion
 * service, where only the model's answers and failures are scripted. A page must be opened before
 * anything is pressed: opening builds the view model and the controller and waits for the load.
 * Each press then starts one action and waits for its finished signal, whose outcome carries
 * success or the failure text. After it the tests read the controller's state: chips, feedback,
 * draft, and whether the session is active. Confirming and leaving are also observed through their
 * own signals.
 */
#include "conversion_fixture.h"
#include "core/view_model/action_outcome.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/inbox/conversion/presentation/inbox_conversion_page_controller.h"
#include "features/inbox/conversion/repository/conversion_failures.h"
#include "features/inbox/conversion/provider/inbox_conversion_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace {

// One visit of the conversion page over the real conversion service, with the scripted model.
struct PageUnderTest : ConversionServiceFixture {
    // Reads item.id at the time of the call, so a test that wants another item must change it
    // before opening.
    void open()
    {
        auto* viewModel = new InboxConversionViewModel(
            item.id, InboxConversionViewModel::Services{inbox, ai.settings, ai.repository, ai.secrets, service});
        controller = std::make_unique<InboxConversionPageController>(InboxConversionPageController::Services{
            *viewModel, projects, [this]() -> QCoro::Task<> {
                // Stands in for reloading the lists: it only counts the calls.
                ++listReloads;
                co_return;
            }});
        await(viewModel->load());
    }

    // Runs the controller's action and waits until it has finished; its outcome.
    template <typename Press>
    ActionOutcome press(Press press)
    {
        // The spy has to exist before the action starts, since the action may finish within the
        // call itself.
        QSignalSpy finished(controller.get(), &PageController::actionFinished);
        press();
        // QSignalSpy::wait waits for a further emission. If the signal has already come, waiting
        // would only run into the timeout.
        if (finished.isEmpty()) {
            finished.wait();
        }
        // The first emission is read unconditionally, so this helper is only for actions that end
        // with the finished signal.
        return finished.constFirst().constFirst().value<ActionOutcome>();
    }

    void openWithDraft()
    {
        open();
        press([this] { controller->generate(); });
    }

    InboxItem item = newInboxItem();
    // The base's projects member needs its qualified name here, because the member being declared
    // hides it.
    ProjectsViewModel projects{session, ConversionServiceFixture::projects, changes};
    int listReloads = 0;
    // Declared last and therefore destroyed first, before the projects view model it was built
    // with.
    std::unique_ptr<InboxConversionPageController> controller;
};

// Makes the page's next step fail, and presses it.
using FailingStep = std::function<ActionOutcome(PageUnderTest&)>;

} // namespace

// Lets a table row carry the function itself as a column.
Q_DECLARE_METATYPE(FailingStep)

// The conversion page's logic over its view model: Draft V1, the revision viewed, revise with its
// feedback, restore, save, confirm and cancel.
class InboxConversionPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void theSetupPreselectsTheFirstProviderAndMakesDraftV1()
    {
        PageUnderTest page;
        page.open();
        QVERIFY(!page.controller->hasSession());
        // The provider is chosen by the load alone; the test selects none before generating.
        QCOMPARE(page.controller->providerId(), page.configIdNamed(QStringLiteral("Qwen")));
        QVERIFY(page.press([&] { page.controller->generate(); }).succeeded);
        QVERIFY(page.controller->isSessionActive());
        QCOMPARE(page.controller->revisionChips().size(), 1);
        QVERIFY(page.controller->isEditable());
    }

    void aFeedbackIsKeptWhenTheRevisionFailsAndClearedWhenItSucceeds()
    {
        PageUnderTest page;
        page.openWithDraft();
        // Feedback of spaces only counts as missing: the revision is refused with the page's own
        // notice.
        page.controller->setFeedback(QStringLiteral("  "));
        ActionOutcome blank = page.press([&] { page.controller->revise(); });
        QCOMPARE(blank.failureText, InboxConversionPageController::missingFeedbackNotice);

        page.controller->setFeedback(QStringLiteral("更短"));
        // Set only now, after the first draft was generated, so that the revision is what fails.
        page.ai.provider.failure = AiProviderException(AiConnectionFailure::network, QStringLiteral("网络不可用。"));
        const ActionOutcome failed = page.press([&] { page.controller->revise(); });
        QVERIFY(!failed.succeeded);
        QCOMPARE(failed.failureText, QStringLiteral("网络不可用。"));
        // The typed feedback survives the failure, so the user can try again without retyping it.
        QCOMPARE(page.controller->feedback(), QStringLiteral("更短"));

        page.ai.provider.failure.reset();
        QVERIFY(page.press([&] { page.controller->revise(); }).succeeded);
        QCOMPARE(page.controller->feedback(), QString());
        // Two chips, the first draft and the one successful revision: neither the blank nor the
        // failed attempt added one.
        QCOMPARE(page.controller->revisionChips().size(), 2);
    }

    // A state or argument failure keeps its kind's prefix; any other shows its own message.
    void aFailedStepShowsItsKindBeforeItsMessage_data()
    {
        QTest::addColumn<FailingStep>("step");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no platform") << FailingStep([](PageUnderTest& page) {
            page.open();
            // Platforms come preselected, so each selected one is toggled off to leave none.
            for (const QVariant& chip : page.controller->platformChips()) {
                if (chip.toMap().value("selected").toBool()) {
                    page.controller->togglePlatform(chip.toMap().value("value").toInt());
                }
            }
            return page.press([&] { page.controller->generate(); });
        }) << "Invalid argument(s): 至少选择一个目标平台。";
        QTest::newRow("closed meanwhile") << FailingStep([](PageUnderTest& page) {
            // The session is cancelled through the service, behind the controller's back, so the
            // controller still takes it for active. The feedback is filled in because a blank one
            // would be refused earlier with a different notice.
            page.openWithDraft();
            // Given up on another page meanwhile.
            await(page.service.cancel(await(page.service.resume(page.item.id))->id));
            page.controller->setFeedback(QStringLiteral("更短"));
            return page.press([&] { page.controller->revise(); });
        }) << QStringLiteral("Bad state: ") + conversion_failures::noLongerActive;
        QTest::newRow("model failure") << FailingStep([](PageUnderTest& page) {
            page.open();
            // The message carries an "Exception: " prefix that must not reach the notice.
            page.ai.provider.failure = AiProviderException(AiConnectionFailure::network, QStringLiteral("Exception: 网络不可用。"));
            return page.press([&] { page.controller->generate(); });
        }) << "网络不可用。";
    }

    void aFailedStepShowsItsKindBeforeItsMessage()
    {
        QFETCH(FailingStep, step);
        // The page is handed over unopened; each step opens it in the way it needs.
        PageUnderTest page;
        const ActionOutcome outcome = step(page);
        QVERIFY(!outcome.succeeded);
        QTEST(outcome.failureText, "notice");
    }

    void aMissingItemShowsItsLoadFailure()
    {
        PageUnderTest page;
        // Changed before opening, so the view model is created with an id that no item has.
        page.item.id = QStringLiteral("gone");
        page.open();
        QVERIFY(!page.controller->hasItem());
        QCOMPARE(page.controller->errorText(), QStringLiteral("Bad state: 素材不存在。"));
    }

    void anOlderRevisionIsReadOnlyUntilRestored()
    {
        PageUnderTest page;
        page.openWithDraft();
        page.controller->setFeedback(QStringLiteral("更短"));
        page.press([&] { page.controller->revise(); });
        // Chips run from oldest to newest, so the first is V1 while the revised V2 is current.
        const QString first = page.controller->revisionChips().constFirst().toMap().value("id").toString();
        page.controller->pickRevision(first);
        QVERIFY(page.controller->isHistorical());
        QVERIFY(!page.controller->isEditable());
        QVERIFY(page.press([&] { page.controller->restore(); }).succeeded);
        QVERIFY(!page.controller->isHistorical());
        // V1, V2 and the restored copy: restoring adds a third revision, which becomes the one
        // shown, so the view is no longer historical.
        QCOMPARE(page.controller->revisionChips().size(), 3);
    }

    void savingTakesTheEditorsFieldsAndABlankTitleSavesNothing()
    {
        PageUnderTest page;
        page.openWithDraft();
        // Starting from the controller's own map keeps all fields valid except those replaced
        // below.
        QVariantMap form = page.controller->draft();
        // Platforms travel as integer enum values in the form.
        form.insert(QStringLiteral("platforms"), QVariantList{int(ContentPlatform::bilibili)});
        form.insert(QStringLiteral("title"), QStringLiteral("  "));
        // Called directly and not through press, since a blank title starts no action to wait for.
        // The controller must not be left busy either.
        page.controller->save(form);
        QVERIFY(!page.controller->isBusy());
        form.insert(QStringLiteral("title"), QStringLiteral("人工标题"));
        QVERIFY(page.press([&] { page.controller->save(form); }).succeeded);
        QCOMPARE(page.controller->draft().value("title").toString(), QStringLiteral("人工标题"));
        // The first draft and the one saved by hand; the blank attempt added no revision.
        QCOMPARE(page.controller->revisionChips().size(), 2);
    }

    void aConfirmAnnouncesTheContentItemAfterTheListsReloaded()
    {
        PageUnderTest page;
        page.openWithDraft();
        // Created before the press, because the signal is sent while the confirm runs.
        QSignalSpy confirmed(page.controller.get(), &InboxConversionPageController::contentConfirmed);
        QVERIFY(page.press([&] { page.controller->confirm(); }).succeeded);
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(page.listReloads, 1);
        QVERIFY(!page.controller->isSessionActive());
    }

    void aCancelAsksFirstThenLeaves_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("kept") << false;
        QTest::newRow("given up") << true;
    }

    void aCancelAsksFirstThenLeaves()
    {
        QFETCH(bool, answer);
        PageUnderTest page;
        page.openWithDraft();
        QSignalSpy left(page.controller.get(), &InboxConversionPageController::left);
        page.press([&] {
            page.controller->cancel();
            // The answer can only be given once cancel has opened the confirmation. Both calls
            // belong to one press, as the action finishes only after the answer.
            page.controller->confirmation()->finish(answer);
        });
        // Answering no sends no signal and keeps the session active; answering yes leaves the page
        // once and closes the session.
        QCOMPARE(left.size(), answer ? 1 : 0);
        QCOMPARE(page.controller->isSessionActive(), !answer);
    }
};

CORVADI_TEST(InboxConversionPageControllerTest)
#include "inbox_conversion_page_controller_test.moc"
