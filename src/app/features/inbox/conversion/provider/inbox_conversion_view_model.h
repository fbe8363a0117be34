#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_enums.h"
#include "features/inbox/conversion/model/conversion_session.h"
#include "features/inbox/model/inbox_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class AiProviderConfigRepository;
class AiProviderSecretService;
class InboxConversionService;
class InboxRepository;
class SettingsRepository;

// The state of one visit of an inbox item's conversion page: the item, its session, the usable
// providers and the choices for the first draft. The steps of the conversion run one at a time; a
// step asked for while another runs is dropped without a word. A failure of `load` or of a step
// stays in `error`, and a step's failure also reaches its caller. Every resume point is guarded, so
// the route may drop the view model while a load or a step waits.
class InboxConversionViewModel : public QObject {
    Q_OBJECT

public:
    static inline const QString missingItemMessage = QStringLiteral("素材不存在。");
    static inline const QString noPlatformMessage = QStringLiteral("至少选择一个目标平台。");
    static constexpr int minDurationSeconds = 30;
    static constexpr int maxDurationSeconds = 60;

    struct Services {
        InboxRepository& inbox;
        SettingsRepository& settings;
        AiProviderConfigRepository& configs;
        AiProviderSecretService& secrets;
        InboxConversionService& conversion;
    };

    InboxConversionViewModel(QString inboxId, Services services, QObject* parent = nullptr);

    const QString& inboxId() const { return inboxId_; }
    const std::optional<InboxItem>& item() const { return item_; }
    // The active session, or the one a step just closed; none until Draft V1 exists.
    const std::optional<ConversionSession>& session() const { return session_; }
    // Enabled with a stored key; the default for content first, then by name.
    const QList<AiProviderConfig>& providers() const { return providers_; }
    bool hasProvider() const { return !providers_.isEmpty(); }
    const QList<ContentPlatform>& targetPlatforms() const { return targetPlatforms_; }
    int durationSeconds() const { return durationSeconds_; }
    bool isLoading() const { return isLoading_; }
    bool isBusy() const { return isBusy_; }
    std::exception_ptr error() const { return error_; }

    // Reads the item, its active session, the user's defaults and the usable providers, in that
    // order; a failure stops there and stays in `error`, keeping what was read before. Never throws.
    [[nodiscard]] QCoro::Task<> load();
    // Clamped to 30..60 seconds.
    void setDuration(int seconds);
    // Removes the platform, or adds it at the end; the list may become empty.
    void togglePlatform(ContentPlatform platform);

    // The steps; each needs the item, and all but `createV1` the session.
    [[nodiscard]] QCoro::Task<> createV1(std::optional<QString> extraRequirement, std::optional<QString> projectId,
                                         std::optional<QString> providerId);
    // Asks the chosen provider when it is usable, else the one that made the current draft, else
    // the first usable one.
    [[nodiscard]] QCoro::Task<> revise(QString feedback, std::optional<QString> providerId);
    [[nodiscard]] QCoro::Task<> restore(QString revisionId);
    [[nodiscard]] QCoro::Task<> saveManual(ContentDraft draft);
    [[nodiscard]] QCoro::Task<> cancel();
    // The content item's id, none when the step did not run. Afterwards the session and the item
    // are read again, so that they show the completed conversion.
    [[nodiscard]] QCoro::Task<std::optional<QString>> confirm();

signals:
    void changed();

private:
    using Step = std::function<QCoro::Task<ConversionSession>()>;

    // Runs a step that yields the next session, unless another step runs.
    [[nodiscard]] QCoro::Task<> runStep(Step step);
    void beginStep();
    void endStep(std::exception_ptr failure);
    [[nodiscard]] QCoro::Task<> loadInOrder();

    QString inboxId_;
    Services services_;
    std::optional<InboxItem> item_;
    std::optional<ConversionSession> session_;
    QList<AiProviderConfig> providers_;
    QList<ContentPlatform> targetPlatforms_;
    int durationSeconds_ = 45;
    bool isLoading_ = true;
    bool isBusy_ = false;
    std::exception_ptr error_;
};
