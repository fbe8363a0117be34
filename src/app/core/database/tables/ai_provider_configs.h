/*
 * Maps the ai_provider_configs table to a record for reading and a companion for writing, joined
 * by the `columns` tuple. The templates in sql_table.h walk that tuple to create the table, check
 * and bind a companion, and fill a record from a row. A new column therefore needs a record field,
 * a slot and a tuple entry, plus a parameter of insert() if it is required.
 */
#pragma once

#include "core/database/sql_table.h"

// Declared early because the record and companion name it as `Table` before its definition, which
// in turn needs both of them complete.
struct AiProviderConfigsTable;

// One row of "ai_provider_configs": the user's OpenAI-compatible services; local only, and the
// API key is kept in the keychain, not here.
struct AiProviderConfigRecord {
    using Table = AiProviderConfigsTable;

    QString id;
    QString userId;
    QString providerName;
    QString providerType;
    QString baseUrl;
    QString model;
    // Only the in-memory start value: mapRow() overwrites it, and a row inserted without this
    // column gets the SQL default 1.
    bool enabled = false;
    bool isDefaultForContent = false;
    Instant createdAt;
    Instant updatedAt;

    // Timestamps count too, so two rows that differ only in updatedAt are unequal.
    friend bool operator==(const AiProviderConfigRecord&, const AiProviderConfigRecord&) = default;
};

// Values to write into "ai_provider_configs"; every slot is absent unless given.
struct AiProviderConfigsCompanion {
    using Table = AiProviderConfigsTable;

    Slot<QString> id;
    Slot<QString> userId;
    Slot<QString> providerName;
    Slot<QString> providerType;
    Slot<QString> baseUrl;
    Slot<QString> model;
    // Left absent, an insert takes the column default, while an update or upsert leaves the stored
    // value alone. An explicit false is written.
    Slot<bool> enabled;
    Slot<bool> isDefaultForContent;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;

    // The required columns; enabled, isDefaultForContent stay absent until set.
    static AiProviderConfigsCompanion insert(QString id, QString userId, QString providerName,
                                             QString providerType, QString baseUrl, QString model,
                                             Instant createdAt, Instant updatedAt)
    {
        // Six QString parameters stand in a row, so the compiler cannot catch two swapped
        // arguments.
        AiProviderConfigsCompanion row;
        row.id = std::move(id);
        row.userId = std::move(userId);
        row.providerName = std::move(providerName);
        row.providerType = std::move(providerType);
        row.baseUrl = std::move(baseUrl);
        row.model = std::move(model);
        row.createdAt = createdAt;
        row.updatedAt = updatedAt;
        return row;
    }
};

struct AiProviderConfigsTable {
    using Record = AiProviderConfigRecord;
    using Companion = AiProviderConfigsCompanion;

    static constexpr std::string_view name = "ai_provider_configs";
    static constexpr std::string_view recordName = "AiProviderConfigRecord";
    static constexpr std::string_view companionName = "AiProviderConfigsCompanion";
    // With no `uniqueKeys` member, info() leaves that list empty and `id` is the only key.
    static constexpr std::string_view primaryKey = "id";
    // The order sets the mask bits, the placeholders and the read positions. A companion from
    // insert() has bits 0 to 5, 8 and 9 set, so its INSERT lists eight columns and omits enabled
    // (6) and is_default_for_content (7).
    static constexpr auto columns = std::tuple{
        column("id", &AiProviderConfigRecord::id, &AiProviderConfigsCompanion::id),
        column("user_id", &AiProviderConfigRecord::userId,
               &AiProviderConfigsCompanion::userId, constrainedBy("REFERENCES users (id)")),
        column("provider_name", &AiProviderConfigRecord::providerName, &AiProviderConfigsCompanion::providerName),
        column("provider_type", &AiProviderConfigRecord::providerType, &AiProviderConfigsCompanion::providerType),
        column("base_url", &AiProviderConfigRecord::baseUrl, &AiProviderConfigsCompanion::baseUrl),
        column("model", &AiProviderConfigRecord::model, &AiProviderConfigsCompanion::model),
        column("enabled", &AiProviderConfigRecord::enabled,
               &AiProviderConfigsCompanion::enabled, defaultTo("1", R"(CHECK ("enabled" IN (0, 1)))")),
        column("is_default_for_content", &AiProviderConfigRecord::isDefaultForContent,
               &AiProviderConfigsCompanion::isDefaultForContent,
               defaultTo("0", R"(CHECK ("is_default_for_content" IN (0, 1)))")),
        column("created_at", &AiProviderConfigRecord::createdAt, &AiProviderConfigsCompanion::createdAt),
        column("updated_at", &AiProviderConfigRecord::updatedAt, &AiProviderConfigsCompanion::updatedAt)
    };
};
