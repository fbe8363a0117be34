#include "core/database/tables/conversion_sessions.h"
#include "core/database/tables/inbox_items.h"
#include "core/utils/errors.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/inbox/sync/inbox_remote_data_source.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_push_kinds.h"

namespace {

class InboxPush final : public SyncPushKind {
public:
    explicit InboxPush(InboxRemoteDataSource& remote) : remote_(remote) {}

    std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                   std::optional<qint64> serverVersion) const override
    {
        const std::optional<InboxItem> item = items_.readByIdForUser(sql, id, userId);
        if (!item) {
            return std::nullopt;
        }
        return PushRow{.createBody = inboxCreateBody(*item),
                       .patchBody = patchBodyOf(*item, serverVersion, inboxPatchBody)};
    }

    bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        return rowOfAnotherUser<InboxItemsTable>(sql, id, userId);
    }

    void deleteRow(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        items_.deleteForUser(sql, id, userId);
    }

    QCoro::Task<ApiHttpResult> create(const PushRow& row) const override { return remote_.create(row.createBody); }
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) const override
    {
        return remote_.patch(std::move(id), std::move(body));
    }
    QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) const override
    {
        return remote_.remove(std::move(id), version);
    }

private:
    InboxRemoteDataSource& remote_;
    DriftInboxLocalDataSource items_;
};

class ConversionPush final : public SyncPushKind {
public:
    explicit ConversionPush(ConversionRemoteDataSource& remote) : remote_(remote) {}

    PushRules rules() const override { return {.deletesRemotely = false}; }

    std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                   std::optional<qint64> serverVersion) const override
    {
        const std::optional<ConversionSession> session = sessions_.readByIdForUser(sql, id, userId);
        if (!session) {
            return std::nullopt;
        }
        return PushRow{.createBody = conversionCreateBody(*session),
                       .patchBody = patchBodyOf(*session, serverVersion, conversionPatchBody),
                       .parents = {{SyncResourceType::inboxItem, session->inboxItemId}}};
    }

    bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const override
    {
        return rowOfAnotherUser<ConversionSessionsTable>(sql, id, userId);
    }

    // Never reached: a session's delete is sent as a write (see rules()).
    void deleteRow(SqlConnection&, const QString&, const QString&) const override { refuseDelete(); }
    QCoro::Task<ApiHttpResult> remove(QString, qint64) const override { refuseDelete(); }

    QCoro::Task<ApiHttpResult> create(const PushRow& row) const override { return remote_.create(row.createBody); }
    QCoro::Task<ApiHttpResult> patch(QString id, Json body) const override
    {
        return remote_.patch(std::move(id), std::move(body));
    }

private:
    [[noreturn]] static void refuseDelete()
    {
        throw StateError(QStringLiteral("Conversion sessions are never deleted in the cloud."));
    }

    ConversionRemoteDataSource& remote_;
    DriftConversionLocalDataSource sessions_;
};

} // namespace

void addInboxPushKinds(SyncPushKinds& kinds, InboxRemoteDataSource& inbox, ConversionRemoteDataSource& conversions)
{
    kinds.insert(SyncResourceType::inboxItem, std::make_shared<InboxPush>(inbox));
    kinds.insert(SyncResourceType::conversionSession, std::make_shared<ConversionPush>(conversions));
}
