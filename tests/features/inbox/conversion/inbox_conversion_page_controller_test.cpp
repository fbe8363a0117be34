#include "conversion_fixture.h"
#include "core/view_model/action_outcome.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/inbox/conversion/presentation/inbox_conversion_page_controller.h"
#include "features/inbox/conversion/provider/inbox_conversion_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace {

// One visit of the conversion page over the real conversion service, with the scripted model.
struct PageUnderTest : ConversionServiceFixture {
    void open()
    {
        auto* viewModel = new InboxConversionViewModel(
            item.id, InboxConversionViewModel::Services{inbox, ai.settings, ai.repository, ai.secrets, service});
        controller = std::make_unique<InboxConversionPageController>(InboxConversionPageController::Services{
            *viewModel, projects, [this]() -> QCoro::Task<> {
                ++listReloads;
                co_return;
            }});
        await(viewModel->load());
    }

    // Runs the controller's action and waits until it has finished; its outcome.
    template <typename Press>
    ActionOutcome press(Press press)
    {
        QSignalSpy finished(controller.get(), &PageController::actionFinished);
        press();
        if (finished.isEmpty()) {
            finished.wait();
        }
        return finished.constFirst().constFirst().value<ActionOutcome>();
    }

    void openWithDraft()
    {
        open();
        press([this] { controller->generate(); });
    }

    InboxItem item = newInboxItem();
    ProjectsViewModel projects{session, ConversionServiceFixture::projects, changes};
    int listReloads = 0;
    std::unique_ptr<InboxConversionPageController> controller;
};

} // namespace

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
        page.controller->setFeedback(QStringLiteral("  "));
        ActionOutcome blank = page.press([&] { page.controller->revise(); });
        QCOMPARE(blank.failureText, InboxConversionPageController::missingFeedbackNotice);

        page.controller->setFeedback(QStringLiteral("更短"));
        page.ai.provider.failure = AiProviderException(AiConnectionFailure::network, QStringLiteral("网络不可用。"));
        const ActionOutcome failed = page.press([&] { page.controller->revise(); });
        QVERIFY(!failed.succeeded);
        QCOMPARE(failed.failureText, QStringLiteral("网络不可用。"));
        QCOMPARE(page.controller->feedback(), QStringLiteral("更短"));

        page.ai.provider.failure.reset();
        QVERIFY(page.press([&] { page.controller->revise(); }).succeeded);
        QCOMPARE(page.controller->feedback(), QString());
        QCOMPARE(page.controller->revisionChips().size(), 2);
    }

    void anOlderRevisionIsReadOnlyUntilRestored()
    {
        PageUnderTest page;
        page.openWithDraft();
        page.controller->setFeedback(QStringLiteral("更短"));
        page.press([&] { page.controller->revise(); });
        const QString first = page.controller->revisionChips().constFirst().toMap().value("id").toString();
        page.controller->pickRevision(first);
        QVERIFY(page.controller->isHistorical());
        QVERIFY(!page.controller->isEditable());
        QVERIFY(page.press([&] { page.controller->restore(); }).succeeded);
        QVERIFY(!page.controller->isHistorical());
        QCOMPARE(page.controller->revisionChips().size(), 3);
    }

    void savingTakesTheEditorsFieldsAndABlankTitleSavesNothing()
    {
        PageUnderTest page;
        page.openWithDraft();
        QVariantMap form = page.controller->draft();
        form.insert(QStringLiteral("platforms"), QVariantList{int(ContentPlatform::bilibili)});
        form.insert(QStringLiteral("title"), QStringLiteral("  "));
        page.controller->save(form);
        QVERIFY(!page.controller->isBusy());
        form.insert(QStringLiteral("title"), QStringLiteral("人工标题"));
        QVERIFY(page.press([&] { page.controller->save(form); }).succeeded);
        QCOMPARE(page.controller->draft().value("title").toString(), QStringLiteral("人工标题"));
        QCOMPARE(page.controller->revisionChips().size(), 2);
    }

    void aConfirmAnnouncesTheContentItemAfterTheListsReloaded()
    {
        PageUnderTest page;
        page.openWithDraft();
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
            page.controller->confirmation()->finish(answer);
        });
        QCOMPARE(left.size(), answer ? 1 : 0);
        QCOMPARE(page.controller->isSessionActive(), !answer);
    }
};

CORVADI_TEST(InboxConversionPageControllerTest)
#include "inbox_conversion_page_controller_test.moc"
