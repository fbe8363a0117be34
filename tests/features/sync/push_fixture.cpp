/*
 * Puts the real push stage, and on request the real pull stage, into a coordinator and works as
 * the signed-in user. A test changes rows, runs a pass, and then looks at the requests the fake
 * server recorded or at the copies it holds.
 */
#include "push_fixture.h"

#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_pull.h"
#include "features/sync/service/sync_push.h"

#include <QTest>

PushFixture::PushFixture(bool realPull)
    : sync(
          true, clock,
          [this](const AppDatabase& database) {
              // The makers use `remotes` through `this`, so it must stay declared before `sync`.
              return std::make_unique<SyncPush>(database, clock, createSyncKinds(remotes, clock));
          },
          realPull ? SyncFixture::PullMaker([this](const AppDatabase& database) {
              return std::make_unique<SyncPull>(database, std::make_unique<HttpSyncFeedRemote>(api),
                                                createSyncKinds(remotes, clock), clock);
          })
                   : SyncFixture::PullMaker())
{
    // Both user rows are written before the sign-in, so whatever it starts finds them.
    writeNow(database(), [](SqlConnection& sql) {
        insertUser(sql, CloudFixture::userId);
        insertUser(sql, otherUserId);
    });
    sync.signIn(userId);
}

void PushFixture::mark(SyncOperation operation, const QString& kind, const QString& id)
{
    change(operation, kind, id, [](SqlConnection&) {});
}

void PushFixture::runPass()
{
    await(sync.sync().syncNow());
}

QStringList PushFixture::newCalls()
{
    QStringList calls;
    const QList<RecordedRequest>& requests = cloud.server().requests();
    for (qsizetype index = seenCalls_; index < requests.size(); ++index) {
        if (requests[index].path.startsWith(QStringLiteral("/v1/"))) {
            calls << QString::fromLatin1(requests[index].method) + u' ' + requests[index].path;
        }
    }
    // Moves past requests outside /v1/ too. With 5 seen and 8 recorded, one of them outside, two
    // are listed and the next call starts at index 8.
    seenCalls_ = requests.size();
    return calls;
}

Json PushFixture::lastBody(const QByteArray& method, const QString& path)
{
    // At least one such request must have been made, as constLast needs a non-empty list.
    return cloud.server().requestsTo(method, path).constLast().json();
}

void PushFixture::expectCloudHolds(const QString& kind, const QString& id, const Json& body)
{
    const std::optional<Json> held = resources().resource(userId, kind, id);
    // By default a failed check leaves only this function; the calling test runs on.
    QVERIFY2(held, qPrintable(kind + u' ' + id));
    for (const auto& [key, value] : body.items()) {
        if (key == "version" || key == "publications" || key == "source") {
            continue;
        }
        QVERIFY2(held->contains(key) && held->at(key) == value, key.c_str());
    }
}

ContentItem standaloneContent(const QString& id, const QString& userId)
{
    ContentItem item = sampleContent(id, userId);
    item.projectId.reset();
    return item;
}

InboxItem standaloneInboxItem(const QString& id)
{
    InboxItem item = sampleInboxItem(id);
    item.convertedContentId.reset();
    return item;
}
