/*
 * Describes the "users" table in three forms: a row as read, a set of values to write, and a
 * compile-time definition that ties each column name to its member in both. The record and the
 * companion name the table through `Table`, and the table names them back, so it is declared
 * before it is defined.
 */
#pragma once

#include "core/database/sql_table.h"

struct UsersTable;

// One row of "users": the users known to this installation: one row per cloud user adopted on
// this device.
struct UserRecord {
    using Table = UsersTable;

    QString id;
    QString displayName;
    QString avatarLabel;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const UserRecord&, const UserRecord&) = default;
};

// Values to write into "users"; every slot is absent unless given.
struct UsersCompanion {
    using Table = UsersTable;

    Slot<QString> id;
    Slot<QString> displayName;
    Slot<QString> avatarLabel;
    Slot<Instant> createdAt;
    Slot<Instant> updatedAt;

    // Every column is required.
    static UsersCompanion insert(QString id, QString displayName, QString avatarLabel, Instant createdAt,
                                 Instant updatedAt)
    {
        UsersCompanion row;
        row.id = std::move(id);
        row.displayName = std::move(displayName);
        row.avatarLabel = std::move(avatarLabel);
        row.createdAt = createdAt;
        row.updatedAt = updatedAt;
        return row;
    }
};

struct UsersTable {
    using Record = UserRecord;
    using Companion = UsersCompanion;

    static constexpr std::string_view name = "users";
    static constexpr std::string_view recordName = "UserRecord";
    static constexpr std::string_view companionName = "UsersCompanion";
    static constexpr std::string_view primaryKey = "id";
    // Each entry joins an SQL name to the two members that carry it, such as "display_name" to
    // displayName in the record and in the companion. A new column needs an entry here, a member
    // in both structs and a parameter in insert().
    static constexpr auto columns = std::tuple{
        column("id", &UserRecord::id, &UsersCompanion::id),
        column("display_name", &UserRecord::displayName, &UsersCompanion::displayName),
        column("avatar_label", &UserRecord::avatarLabel, &UsersCompanion::avatarLabel),
        column("created_at", &UserRecord::createdAt, &UsersCompanion::createdAt),
        column("updated_at", &UserRecord::updatedAt, &UsersCompanion::updatedAt)
    };
};
