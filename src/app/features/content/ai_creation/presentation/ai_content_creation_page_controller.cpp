/*
 * Drives the page that turns a prompt into a content draft and then into saved content. It keeps
 * the typed and chosen inputs, while platforms, duration and generation state live in the view
 * model. A generate action checks the inputs, asks the view model for a draft, opens the import
 * preview on it, and after a successful import reloads the contents and announces the new id.
 * Changes in the view model and the projects are passed on as this controller's own change signal.
 */
#include "features/content/ai_creation/presentation/ai_content_creation_page_controller.h"

#include "core/utils/life_guard.h"
#include "core/view_model/action_failure.h"
#include "core/view_model/choice.h"
#include "core/view_model/failure_text.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/content/ai_creation/presentation/ai_creation_choices.h"
#include "features/content/ai_creation/provider/ai_creation_view_model.h"
#include "features/content/ingestion/model/content_import_parse_result.h"
#include "features/content/ingestion/presentation/content_import_outcome.h"
#include "features/content/presentation/platform_toggles.h"
#include "features/projects/model/project.h"
#include "features/projects/provider/projects_view_model.h"

#include <QList>

#include <cmath>
#include <exception>
#include <utility>

namespace {

// Trimming serves the test alone: "  short  " is passed on with its spaces, while "   " becomes
// none.
std::optional<QString> unlessBlank(const QString& text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional(text);
}

// The page holds an empty id for "nothing chosen", whereas the request expects an absent value.
std::optional<QString> unlessEmpty(const QString& id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace

// Problems of the import preview are reported under the same "generate" action, so they appear
// where generation failures do.
AiContentCreationPageController::AiContentCreationPageController(Services services, QObject* parent)
    : PageController(parent)
    , services_(std::move(services))
    , import_(services_.import.createContent, services_.import.clock,
              [this](const QString& problem) { reportFailure(QStringLiteral("generate"), problem); }, this)
{
    // Makes this page the owner of the view model, which is deleted with it. The projects view
    // model is merely listened to.
    services_.viewModel.setParent(this);
    connect(&services_.viewModel, &AiCreationViewModel::changed, this, &PageController::changed);
    connect(&services_.projects, &ProjectsViewModel::changed, this, &PageController::changed);
}

bool AiContentCreationPageController::isLoading() const
{
    return services_.viewModel.isLoading();
}

bool AiContentCreationPageController::isGenerating() const
{
    return services_.viewModel.isGenerating();
}

bool AiContentCreationPageController::hasUsableProvider() const
{
    return services_.viewModel.hasUsableProvider();
}

QVariantList AiContentCreationPageController::projectChoices() const
{
    return ai_creation_choices::projects(services_.projects.projects());
}

void AiContentCreationPageController::setProjectId(const QString& id)
{
    // Setting the same id again stays silent, so a control that writes back its current value does
    // not trigger another round of updates.
    if (id != projectId_) {
        projectId_ = id;
        emit changed();
    }
}

QVariantList AiContentCreationPageController::providerChoices() const
{
    return ai_creation_choices::providers(services_.viewModel.usableProviders());
}

// An explicit choice wins; otherwise the usable provider marked as the content default is shown,
// or nothing. The default is for display and is not stored: askForDraft still sends no provider
// id, which means the user's default.
QString AiContentCreationPageController::shownProviderId() const
{
    if (!providerId_.isEmpty()) {
        return providerId_;
    }
    for (const AiProviderConfig& config : services_.viewModel.usableProviders()) {
        if (config.isDefaultForContent) {
            return config.id;
        }
    }
    return {};
}

void AiContentCreationPageController::chooseProvider(const QString& id)
{
    if (id != providerId_) {
        providerId_ = id;
        emit changed();
    }
}

QVariantList AiContentCreationPageController::platformChips() const
{
    return platformToggles(services_.viewModel.targetPlatforms());
}

// The number must be a ContentPlatform value, because the cast does not check it.
void AiContentCreationPageController::togglePlatform(int platform)
{
    services_.viewModel.togglePlatform(ContentPlatform(platform));
}

int AiContentCreationPageController::durationSeconds() const
{
    return services_.viewModel.durationSeconds();
}

int AiContentCreationPageController::minimumDuration() const
{
    return AiCreationViewModel::minDurationSeconds;
}

int AiContentCreationPageController::maximumDuration() const
{
    return AiCreationViewModel::maxDurationSeconds;
}

// Rounds to the nearest whole second, halves away from zero, so 44.5 becomes 45.
void AiContentCreationPageController::setDuration(double seconds)
{
    services_.viewModel.setDuration(int(std::lround(seconds)));
}

// The notice is the fallback text for failures that bring none of their own.
void AiContentCreationPageController::generate()
{
    runAction<void>(QStringLiteral("generate"), [this] { return generateThenPreview(); }, generationFailedNotice);
}

QCoro::Task<> AiContentCreationPageController::generateThenPreview()
{
    // Both input checks come before the first await, so a missing prompt or platform costs no
    // request to the model.
    if (prompt_.trimmed().isEmpty()) {
        throw ActionFailure(missingPromptNotice);
    }
    if (services_.viewModel.targetPlatforms().isEmpty()) {
        throw ActionFailure(missingPlatformNotice);
    }
    // The page can be destroyed during an await, so the guard is tested after each one before a
    // member is touched.
    const LifeGuard alive(this);
    const ContentDraft draft = co_await generateDraft();
    if (!alive) {
        co_return;
    }
    // Asks directly instead of through generateDraft, so a failed revision reaches the preview as
    // it was thrown, without being reworded here.
    auto regenerate = [this](ContentDraft current, QString feedback) {
        return askForDraft(std::move(current), std::move(feedback));
    };
    const std::optional<ContentImportOutcome> outcome =
        co_await import_.preview(ContentImportParseResult{draft, {}}, services_.projects.projects(), std::nullopt,
                                 std::move(regenerate));
    // Without a finished import there is nothing to reload or announce, and the action ends
    // quietly.
    if (!alive || !outcome || !outcome->result) {
        co_return;
    }
    // The reload finishes before the signal, so listeners hear of the new id after the contents
    // were refreshed.
    co_await services_.reloadContents();
    if (alive) {
        emit contentCreated(outcome->result->content.id);
    }
}

// Converts a failure of whatever type into an ActionFailure with readable text, using the general
// notice when failureText finds none.
QCoro::Task<ContentDraft> AiContentCreationPageController::generateDraft()
{
    std::exception_ptr failure;
    try {
        co_return co_await askForDraft(std::nullopt, std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    // The not-configured failure's text is the page's sentence for it, so every failure shows as
    // its own text.
    const QString text = failureText(failure);
    throw ActionFailure(text.isEmpty() ? generationFailedNotice : text);
}

// Serves the first draft, with both arguments empty, and revisions, with both set. The prompt,
// extra requirement, project and provider are read at the moment of the call, so a revision uses
// what the page holds by then.
QCoro::Task<ContentDraft> AiContentCreationPageController::askForDraft(std::optional<ContentDraft> previousDraft,
                                                                         std::optional<QString> feedback)
{
    return services_.viewModel.generate(prompt_, unlessBlank(extraRequirement_), unlessEmpty(projectId_),
                                        unlessEmpty(providerId_), std::move(previousDraft), std::move(feedback));
}
