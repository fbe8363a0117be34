/*
 * Tests the controller behind the AI creation page, from choosing a provider to the created item,
 * with a scripted model answering in place of a real one. A test stores its provider
 * configurations first and then calls open(), whose loads read them. Generation runs in
 * coroutines, so the tests wait for a state or a signal and read results from the signals'
 * arguments. The fixture's provider records what it is asked, and the tests use that record to
 * tell whether a request went out and what it carried.
 */
#include "ai_creation_fixture.h"
#include "../../planning/fake_planning_repositories.h"
#include "core/view_model/action_outcome.h"
#include "core/view_model/choice.h"
#include "core/view_model/data_changes.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/content/ai_creation/presentation/ai_content_creation_page_controller.h"
#include "features/content/ai_creation/provider/ai_creation_view_model.h"
#include "features/content/ingestion/presentation/content_import_preview_model.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/model/content_ingestion_result.h"
#include "features/projects/provider/projects_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString reply = QStringLiteral(R"({"title":"夜跑的第一公里","script":"出门，先慢下来。"})");

Project projectNamed(const QString& id, const QString& name)
{
    Project project;
    project.id = id;
    project.name = name;
    return project;
}

QStringList labelsOf(const QVariantList& choices)
{
    QStringList labels;
    for (const QVariant& choice : choices) {
        labels << choice.value<Choice>().label;
    }
    return labels;
}

// The page's controller over the real AI creation road of the signed-in user (only the model is
// scripted), the projects of a fake repository, and a creation that makes the item "created-1".
struct PageUnderTest : AiCreationFixture {
    PageUnderTest() : AiCreationFixture(reply)
    {
        // The project must be in the repository before open(), whose refresh() brings it into the
        // picker.
        projectRepository.all.value = {projectNamed(QStringLiteral("p1"), QStringLiteral("城市夜跑"))};
    }

    ~PageUnderTest()
    {
        // The controller was given projects and callbacks into this fixture, so it has to go
        // before projects is disposed. Leaving it to member destruction would be too late, as that
        // starts after this body has run.
        controller.reset();
        projects.dispose();
    }

    // Makes the controller as the route does and waits for the view model's first load.
    void open()
    {
        auto* viewModel =
            new AiCreationViewModel(AiCreationViewModel::Services{settings, repository, secrets, creation});
        // One callback counts reloads of the content list; the other keeps the draft it gets and
        // answers with a fixed id. Both capture this, so the controller must not outlive the
        // fixture.
        controller = std::make_unique<AiContentCreationPageController>(AiContentCreationPageController::Services{
            *viewModel, projects,
            [this]() -> QCoro::Task<> {
                ++contentReloads;
                co_return;
            },
            ContentImportServices{parser,
                                  [this](ContentDraft draft) -> QCoro::Task<ContentIngestionResult> {
                                      createdDrafts << draft;
                                      ContentIngestionResult result;
                                      result.content.id = QStringLiteral("created-1");
                                      co_return result;
                                  },
                                  clockHandle}});
        await(viewModel->initialize());
        await(projects.refresh());
    }

    // Presses "生成并预览" with the brief while the model holds its answer, and waits until it was
    // asked.
    void startHeldGeneration()
    {
        // Holding is set before the press; otherwise the answer could arrive before a test looks
        // at the running state.
        provider.holding = true;
        controller->setPrompt(QStringLiteral("夜跑"));
        controller->generate();
        // One recorded configuration means that the request is out and waits for release(). The
        // count is absolute, so this helper fits only a fixture's first generation.
        QTRY_COMPARE(int(provider.configs.size()), 1);
    }

    // Presses "生成并预览" with the brief, and waits until the generation ended.
    void generate(const QString& prompt)
    {
        controller->setPrompt(prompt);
        controller->generate();
        // This also holds when the controller refuses the brief and no generation begins, so tests
        // that need the outcome wait for its signal as well.
        QTRY_VERIFY(!controller->isGenerating());
    }

    ContentImportPreviewModel& preview() const { return *controller->contentImport()->previewModel(); }

    DataChanges changes;
    FakeProjectRepository projectRepository{changes};
    ProjectsViewModel projects{session, projectRepository, changes};
    // An empty owner with the address of the fixture's clock gives a shared_ptr that points at the
    // clock but never deletes it. The clock stays the fixture's, and the handle is valid only as
    // long as the fixture lives.
    std::shared_ptr<Clock> clockHandle{std::shared_ptr<Clock>(), &clock};
    ContentImportParser parser{clock};
    QList<ContentDraft> createdDrafts;
    int contentReloads = 0;
    std::unique_ptr<AiContentCreationPageController> controller;
};

} // namespace

// The AI creation page's logic: the pickers, the checks before asking the model, generation into
// the preview, regeneration with the page's fields, the created item, and failures as notices.
class AiContentCreationPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void thePickersOfferTheProjectsAndTheUsableProviders()
    {
        PageUnderTest page;
        // The flags after the name say whether the configuration is the default and whether it
        // gets a key. Kimi is stored before the default Qwen, so the order checked below is not
        // the order of storing.
        page.addConfig(QStringLiteral("Kimi"), false);
        const AiProviderConfig qwen = page.addConfig(QStringLiteral("Qwen"), true);
        page.addConfig(QStringLiteral("Keyless"), false, false);
        page.open();
        AiContentCreationPageController& controller = *page.controller;

        QVERIFY(controller.hasUsableProvider());
        QCOMPARE(labelsOf(controller.projectChoices()), (QStringList{"不属于项目", "城市夜跑"}));
        const QString model = draftNamed(QStringLiteral("Qwen")).model;
        // The default comes first, and Keyless is left out because a provider without a key is not
        // usable.
        QCOMPARE(labelsOf(controller.providerChoices()),
                 (QStringList{"Qwen · " + model, "Kimi · " + draftNamed(QStringLiteral("Kimi")).model}));
        QCOMPARE(controller.projectId(), QString());
        QCOMPARE(controller.shownProviderId(), qwen.id);

        // Kimi sits at index 1, behind the default. A Choice's value carries the provider's id,
        // which chooseProvider() takes.
        const QString kimi = controller.providerChoices().at(1).value<Choice>().value.toString();
        controller.chooseProvider(kimi);
        QCOMPARE(controller.shownProviderId(), kimi);
    }

    // A usable provider that is not the default leaves the page on its setup card.
    void withoutAUsableDefaultThePageAsksForSetup()
    {
        PageUnderTest page;
        page.addConfig(QStringLiteral("Kimi"), false);
        // The default has no key here. Kimi has one, yet the page does not fall back to it.
        page.addConfig(QStringLiteral("Qwen"), true, false);
        page.open();
        QVERIFY(!page.controller->hasUsableProvider());
        QCOMPARE(page.controller->shownProviderId(), QString());
    }

    void theBriefAndThePlatformsAreCheckedBeforeTheModelIsAsked_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("platformsCleared");
        QTest::addColumn<QString>("notice");
        QTest::newRow("empty brief") << "" << false << "请先输入创作主题或要求。";
        QTest::newRow("only spaces") << " \n\t " << false << "请先输入创作主题或要求。";
        QTest::newRow("no platform") << "夜跑" << true << "至少选择一个目标平台。";
    }

    void theBriefAndThePlatformsAreCheckedBeforeTheModelIsAsked()
    {
        QFETCH(QString, prompt);
        QFETCH(bool, platformsCleared);
        QFETCH(QString, notice);
        PageUnderTest page;
        page.addConfig(QStringLiteral("Qwen"), true);
        page.open();
        if (platformsCleared) {
            // A single toggle leaves no platform because the page starts with douyin as its only
            // choice.
            page.controller->togglePlatform(int(ContentPlatform::douyin));
        }
        QSignalSpy finished(page.controller.get(), &PageController::actionFinished);
        page.generate(prompt);
        QTRY_COMPARE(finished.size(), 1);
        // The spy keeps one argument list per emission: the first constFirst() picks the emission,
        // the second its first argument.
        const auto outcome = finished.constFirst().constFirst().value<ActionOutcome>();
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.failureText, notice);
        QVERIFY(page.provider.configs.isEmpty());
    }

    // The draft opens in the preview; a regeneration asks with the page's fields as they are then,
    // the shown draft and the feedback; the created item's page follows the content list's reload.
    void aDraftGoesThroughThePreviewToTheCreatedItem()
    {
        PageUnderTest page;
        page.addConfig(QStringLiteral("Qwen"), true);
        page.open();
        AiContentCreationPageController& controller = *page.controller;
        QSignalSpy opened(controller.contentImport(), &ContentImportHost::previewOpened);
        QSignalSpy created(&controller, &AiContentCreationPageController::contentCreated);

        page.generate(QStringLiteral("夜跑"));
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(page.preview().titleField()->text(), QStringLiteral("夜跑的第一公里"));
        QVERIFY(page.preview().canRegenerate());
        QVERIFY(page.preview().hints().isEmpty());
        // askedMessages holds one message list per request, with the user's message last. The text
        // is missing from the first request, so finding it in the second shows that the page's
        // fields are read again for a regeneration.
        QVERIFY(!page.provider.askedMessages.constFirst().constLast().content.contains(QStringLiteral("我的补充")));

        controller.setExtraRequirement(QStringLiteral("我的补充"));
        // The edit makes the shown draft differ from the model's first answer, and the next
        // request must carry the edited title.
        page.preview().titleField()->edit(QStringLiteral("改过的标题"));
        page.provider.answer = QStringLiteral(R"({"title":"第二稿","script":"更短。"})");
        await(page.preview().regeneration(QStringLiteral("再短一点")));
        QCOMPARE(int(page.provider.configs.size()), 2);
        const QString asked = page.provider.askedMessages.constLast().constLast().content;
        QVERIFY(asked.contains(QStringLiteral("我的补充")));
        QVERIFY(asked.contains(QStringLiteral("改过的标题")));
        QVERIFY(asked.contains(QStringLiteral("再短一点")));
        QCOMPARE(page.preview().titleField()->text(), QStringLiteral("第二稿"));

        // The creation is asynchronous, so the signal is awaited. Its id comes from the callback
        // in open(), and the draft kept there must be the second one, not the first or the edited
        // one.
        page.preview().confirm();
        QTRY_COMPARE(created.size(), 1);
        QCOMPARE(created.constFirst().constFirst().toString(), QStringLiteral("created-1"));
        QCOMPARE(page.createdDrafts.constFirst().title, QStringLiteral("第二稿"));
        QCOMPARE(page.contentReloads, 1);
    }

    void leavingThePreviewCreatesNothing()
    {
        PageUnderTest page;
        page.addConfig(QStringLiteral("Qwen"), true);
        page.open();
        QSignalSpy finished(page.controller.get(), &PageController::actionFinished);
        QSignalSpy created(page.controller.get(), &AiContentCreationPageController::contentCreated);
        page.generate(QStringLiteral("夜跑"));
        // Leaving counts as a success without an item: actionFinished arrives, contentCreated does
        // not, and the brief stays on the page.
        page.controller->contentImport()->leavePreview();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished.constFirst().constFirst().value<ActionOutcome>().succeeded);
        QVERIFY(created.isEmpty());
        QVERIFY(page.createdDrafts.isEmpty());
        QCOMPARE(page.controller->prompt(), QStringLiteral("夜跑"));
    }

    void whileGeneratingAnotherPressStartsNothing()
    {
        PageUnderTest page;
        page.addConfig(QStringLiteral("Qwen"), true);
        page.open();
        page.startHeldGeneration();
        QVERIFY(page.controller->isGenerating());
        QVERIFY(page.controller->isBusy());
        // The first request is still held at this second press. If the press were queued or
        // started a request of its own, the count after release() would be 2.
        page.controller->generate();
        page.provider.release();
        QTRY_VERIFY(!page.controller->isGenerating());
        QCOMPARE(int(page.provider.configs.size()), 1);
    }

    // Whatever the provider or the service says is shown as it is, without a leading "Exception: ".
    void aFailedGenerationShowsItsOwnText_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("notice");
        QTest::newRow("invalid key") << "API Key 无效或无权访问该模型。" << "API Key 无效或无权访问该模型。";
        QTest::newRow("prefixed") << "Exception: 模型不存在或不可用。" << "模型不存在或不可用。";
        QTest::newRow("markup stays text") << "<b>超时</b>" << "<b>超时</b>";
        // The empty failure is a marker: the test body then removes the chosen provider instead of
        // making the model fail.
        QTest::newRow("the chosen provider is gone") << "" << "请先前往 设置 → AI Providers 配置可用模型。";
    }

    void aFailedGenerationShowsItsOwnText()
    {
        QFETCH(QString, failure);
        QFETCH(QString, notice);
        PageUnderTest page;
        page.addConfig(QStringLiteral("Qwen"), true);
        const AiProviderConfig kimi = page.addConfig(QStringLiteral("Kimi"), false);
        page.open();
        if (failure.isEmpty()) {
            page.controller->chooseProvider(kimi.id);
            // The removal comes after the choice, so the page asks with an id that is no longer
            // stored. The default Qwen is still usable, but the request is refused and does not
            // move over to it.
            await(page.repository.remove(kimi.id));
        } else {
            page.provider.failure = AiProviderException(AiConnectionFailure::providerError, failure);
        }
        QSignalSpy finished(page.controller.get(), &PageController::actionFinished);
        QSignalSpy opened(page.controller->contentImport(), &ContentImportHost::previewOpened);
        page.generate(QStringLiteral("夜跑"));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.constFirst().constFirst().value<ActionOutcome>().failureText, notice);
        QVERIFY(opened.isEmpty());
        QCOMPARE(page.controller->prompt(), QStringLiteral("夜跑"));
    }

    void closingThePageWhileItGeneratesIsSafe()
    {
        PageUnderTest page;
        page.addConfig(QStringLiteral("Qwen"), true);
        page.open();
        page.startHeldGeneration();
        // The controller goes away while its generation waits for the model. release() then lets
        // the answer through, and qWait(0) runs the pending events, so a late continuation would
        // run before the final check.
        page.controller.reset();
        page.provider.release();
        QTest::qWait(0);
        QVERIFY(page.createdDrafts.isEmpty());
    }

    void theDurationIsWholeSecondsWithinItsRange_data()
    {
        QTest::addColumn<double>("slider");
        QTest::addColumn<int>("seconds");
        QTest::newRow("a step") << 50.0 << 50;
        // Values between whole seconds are rounded, so 47.6 gives 48. Values outside 30 to 60 move
        // to the nearer end: 10 gives 30 and 75 gives 60.
        QTest::newRow("between") << 47.6 << 48;
        QTest::newRow("below") << 10.0 << 30;
        QTest::newRow("above") << 75.0 << 60;
    }

    void theDurationIsWholeSecondsWithinItsRange()
    {
        QFETCH(double, slider);
        QFETCH(int, seconds);
        PageUnderTest page;
        page.open();
        page.controller->setDuration(slider);
        QCOMPARE(page.controller->durationSeconds(), seconds);
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included after the class, as done
// below, or its meta-object code is not built.
CORVADI_TEST(AiContentCreationPageControllerTest)
#include "ai_content_creation_page_controller_test.moc"
