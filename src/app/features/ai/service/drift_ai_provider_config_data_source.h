#pragma once

#include "core/utils/instant.h"
#include "features/ai/model/ai_provider_config.h"

#include <QList>
#include <QString>

#include <optional>

class SqlConnection;

// The only code that touches "ai_provider_configs": maps rows to AiProviderConfig and back, every
// statement scoped by the owner's user id. Runs inside a database job on the connection it is
// handed, so it joins that job's transaction. Stateless. It keeps neither invariant of the
// configurations (a default is enabled, one default per user): the repository does. Times are
// stored as whole seconds; an unknown stored type reads as OpenAI-compatible. Database failures
// propagate unchanged.
class DriftAiProviderConfigDataSource {
public:
    static inline const QString notFoundMessage = QStringLiteral("AI Provider config not found.");

    // The default first, then by name in the database's text order.
    QList<AiProviderConfig> getAllForUser(SqlConnection& sql, const QString& userId) const;
    std::optional<AiProviderConfig> getByIdForUser(SqlConnection& sql, const QString& id,
                                                   const QString& userId) const;
    // A configuration that is both enabled and the default, or none.
    std::optional<AiProviderConfig> getDefaultForUser(SqlConnection& sql, const QString& userId) const;
    // Writes every column.
    void insert(SqlConnection& sql, const AiProviderConfig& config) const;
    // Writes every column but id, owner and creation time to the row of the config's id and owner;
    // StateError(notFoundMessage) unless exactly that one row matched.
    void update(SqlConnection& sql, const AiProviderConfig& config) const;
    // No configuration of the user stays the default; each of them is stamped with `now`.
    void clearDefaultForUser(SqlConnection& sql, const QString& userId, Instant now) const;
    // StateError(notFoundMessage) unless exactly one row of this id and owner was deleted.
    void deleteForUser(SqlConnection& sql, const QString& id, const QString& userId) const;
};
