#pragma once

#include "core/view_model/page_controller.h"
#include "features/content/ai_creation/presentation/ai_creation_choices.h"
#include "features/content/ingestion/presentation/content_import_host.h"
#include "features/content/model/content_draft.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AiCreationViewModel;
class ProjectsViewModel;

// The AI creation page's logic for one visit: what the user typed and picked (the brief, the extra
// requirement, the project and the provider, all empty at first), the pickers' entries, the
// platform chips and the duration, and generation. Generating checks the brief and the platforms,
// asks the view model for a draft and opens it in the import preview, whose regeneration asks
// again with the page's fields as they are then; a created item is announced with
// `contentCreated` once the content list has reloaded. Every problem reaches the page as the
// outcome of the action "generate", with the failure's own text.
class AiContentCreationPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the AI creation page's controller with the page.")
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool generating READ isGenerating NOTIFY changed)
    Q_PROPERTY(bool hasUsableProvider READ hasUsableProvider NOTIFY changed)
    // What the page's fields hold; the page writes them as the user types and never reads them back,
    // so typing rebuilds nothing.
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt)
    Q_PROPERTY(QString extraRequirement READ extraRequirement WRITE setExtraRequirement)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    Q_PROPERTY(QVariantList providerChoices READ providerChoices NOTIFY changed)
    Q_PROPERTY(QString shownProviderId READ shownProviderId NOTIFY changed)
    Q_PROPERTY(QVariantList platformChips READ platformChips NOTIFY changed)
    Q_PROPERTY(int durationSeconds READ durationSeconds NOTIFY changed)
    Q_PROPERTY(int minimumDuration READ minimumDuration CONSTANT)
    Q_PROPERTY(int maximumDuration READ maximumDuration CONSTANT)
    Q_PROPERTY(ContentImportHost* contentImport READ contentImport CONSTANT)

public:
    struct Services {
        // Made for this visit; the controller takes it over.
        AiCreationViewModel& viewModel;
        ProjectsViewModel& projects;
        // Reloads the content list, before a created item's page opens.
        std::function<QCoro::Task<>()> reloadContents;
        ContentImportServices import;
    };

    static inline const QString& noProjectLabel = ai_creation_choices::noProjectLabel;
    static inline const QString missingPromptNotice = QStringLiteral("请先输入创作主题或要求。");
    static inline const QString missingPlatformNotice = QStringLiteral("至少选择一个目标平台。");
    static inline const QString generationFailedNotice = QStringLiteral("生成失败，请重试。");

    AiContentCreationPageController(Services services, QObject* parent = nullptr);

    bool isLoading() const;
    bool isGenerating() const;
    bool hasUsableProvider() const;
    const QString& prompt() const { return prompt_; }
    void setPrompt(const QString& prompt) { prompt_ = prompt; }
    const QString& extraRequirement() const { return extraRequirement_; }
    void setExtraRequirement(const QString& text) { extraRequirement_ = text; }
    // "不属于项目" (the value "") and then every project by name.
    QVariantList projectChoices() const;
    // Empty for none.
    const QString& projectId() const { return projectId_; }
    void setProjectId(const QString& id);
    // The usable providers, "name · model".
    QVariantList providerChoices() const;
    // The chosen provider, else the first usable default, which a request naming none goes to.
    QString shownProviderId() const;
    QVariantList platformChips() const;
    int durationSeconds() const;
    int minimumDuration() const;
    int maximumDuration() const;
    ContentImportHost* contentImport() { return &import_; }

    Q_INVOKABLE void chooseProvider(const QString& id);
    Q_INVOKABLE void togglePlatform(int platform);
    // The slider's value, rounded to whole seconds.
    Q_INVOKABLE void setDuration(double seconds);
    Q_INVOKABLE void generate();

signals:
    void contentCreated(const QString& contentId);

private:
    [[nodiscard]] QCoro::Task<> generateThenPreview();
    [[nodiscard]] QCoro::Task<ContentDraft> generateDraft();
    // A draft from the page's fields as they are now; a regeneration also hands over the current
    // draft and the feedback.
    [[nodiscard]] QCoro::Task<ContentDraft> askForDraft(std::optional<ContentDraft> previousDraft,
                                                        std::optional<QString> feedback);

    Services services_;
    QString prompt_;
    QString extraRequirement_;
    QString projectId_;
    QString providerId_;
    ContentImportHost import_;
};
