#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AiContentProvider;
class AiProviderConfigRepository;
class AiProviderSecretService;
class CurrentUserSource;

// The signed-in user's AI provider configurations with what is known of their keys, for the whole
// main window (the settings page's AI and privacy sections share it). It follows the current user:
// a change of user empties the lists at once and loads the new user's. Loads raise a generation:
// only the newest may store its result, and only while the user it read for is still signed in; a
// failed load is swallowed and the lists keep their earlier values.
//
// The operations run one at a time under `isBusy`: one asked for meanwhile fails with
// `anotherOperationMessage` and leaves the running one alone. Each reloads the lists after it
// succeeded. The operations that delete keys (clearing one, clearing all, deleting a configuration)
// also reload after a failure before it reaches the caller, since keys deleted before the failure
// stay deleted and must not be shown as configured. `testConnection` runs beside them.
class AiProviderSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The AI provider settings come from the wiring.")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(int configuredSecretCount READ configuredSecretCount NOTIFY changed)

public:
    static inline const QString anotherOperationMessage = QStringLiteral("Another provider operation is running.");
    static inline const QString missingProviderMessage = QStringLiteral("Provider 不存在。");

    AiProviderSettingsViewModel(CurrentUserSource& currentUser, AiProviderConfigRepository& repository,
                                AiProviderSecretService& secrets, AiContentProvider& provider,
                                QObject* parent = nullptr);

    // The default first, then by name.
    const QList<AiProviderConfig>& configs() const { return configs_; }
    bool isLoading() const { return isLoading_; }
    bool isBusy() const { return isBusy_; }
    // The missing status for an id the last load did not see.
    AiSecretStatus secretStatus(const QString& configId) const;
    int configuredSecretCount() const;

    // Loads the current user's lists again; does nothing signed out.
    [[nodiscard]] QCoro::Task<> refresh();
    // Creates (no `editedId`) or updates the configuration, then stores `apiKey` unless it is none or
    // blank, which keeps the stored key.
    [[nodiscard]] QCoro::Task<AiProviderConfig> save(AiProviderDraft draft, std::optional<QString> editedId,
                                                     std::optional<QString> apiKey);
    // The key first, then the configuration: a key that cannot be removed keeps the row.
    [[nodiscard]] QCoro::Task<> remove(QString configId);
    [[nodiscard]] QCoro::Task<> clearApiKey(QString configId);
    [[nodiscard]] QCoro::Task<> setDefault(QString configId);
    // The keys of the loaded configurations, in list order.
    [[nodiscard]] QCoro::Task<> clearAllApiKeys();
    // Provider failures come back in the result; failures of the repository or the keychain reach
    // the caller.
    [[nodiscard]] QCoro::Task<AiConnectionTestResult> testConnection(QString configId);

    // Stops following the current user.
    void dispose();

signals:
    void changed();

private:
    template <typename T>
    using Action = std::function<QCoro::Task<T>()>;

    enum class AfterFailure { keepLists, reload };

    void handleCurrentUserChanged();
    [[nodiscard]] QCoro::Task<> load(bool notify);
    template <typename T>
    [[nodiscard]] QCoro::Task<T> mutate(Action<T> action, AfterFailure afterFailure = AfterFailure::keepLists);

    CurrentUserSource& currentUser_;
    AiProviderConfigRepository& repository_;
    AiProviderSecretService& secrets_;
    AiContentProvider& provider_;
    QMetaObject::Connection currentUserConnection_;
    QList<AiProviderConfig> configs_;
    QHash<QString, AiSecretStatus> secretStatuses_;
    bool isLoading_ = false;
    bool isBusy_ = false;
    std::optional<QString> loadedUserId_;
    int loadGeneration_ = 0;
};
