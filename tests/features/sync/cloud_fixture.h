#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json_fields.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_item.h"
#include "features/content/model/content_source.h"
#include "features/inbox/conversion/model/conversion_session.h"
#include "features/inbox/model/inbox_item.h"
#include "features/planning/planning_fixture.h"
#include "support/fake_clock.h"
#include "support/fake_cloud.h"
#include "support/test_environment.h"

#include <QNetworkAccessManager>
#include <QString>

#include <functional>
#include <utility>
#include <memory>
#include <optional>

// One signed-in user's API client against the fake cloud over loopback HTTP, as the sync
// coordinator holds it.
struct CloudFixture {
    static inline const QString userId = PlanningDatabase::userA;

    FakeCloudResources& resources() { return cloud.resources(); }
    RecordedRequest lastRequest() { return cloud.server().requests().constLast(); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(TestProfile::defaultStart());
    FakeCloud cloud{clock};
    QNetworkAccessManager http;
    QString token = cloud.issueAccessToken(userId);
    OstrelApiClient api{cloud.baseUrl(), http, clock, [this] { return std::optional(token); },
                        []() -> QCoro::Task<bool> { co_return false; }};
};

// 2025-03-07T08:05:09Z plus `seconds`.
Instant sampleInstant(int seconds = 0);
// A UUIDv7 that is the same in every run, distinct for each `n`.
QString uuid(int n);

// Values with every field set, so a lost field shows (planning_fixture.h has the planning ones).
ContentItem sampleContent(const QString& id, const QString& userId = CloudFixture::userId);
PlatformPublication samplePublication(const QString& id, const QString& contentId, ContentPlatform platform,
                                      const QString& userId = CloudFixture::userId);
ContentSource sampleSource(const QString& id, const QString& contentId, const QString& userId = CloudFixture::userId);
InboxItem sampleInboxItem(const QString& id, const QString& userId = CloudFixture::userId);
ContentDraft sampleDraft();
// A session with two revisions, the second current.
ConversionSession sampleSession(const QString& id, const QString& inboxItemId,
                                const QString& userId = CloudFixture::userId);

// The keys of a JSON object, in order, joined by ",".
QString keysOf(const Json& object);
// Parses JSON text written in a test.
Json jsonOf(const char* text);
// `resource` with one key set to the JSON text `value`, or removed when `value` is "<missing>".
Json withKey(Json resource, const char* key, const char* value);
Json withKey(const char* resource, const char* key, const char* value);
// The key that the JsonShapeError of `read` names; empty when `read` throws none.
QString refusedKey(const std::function<void()>& read);

// A resource as the cloud answers a write of `body`: its fields, a version and the record's times.
template <typename Record>
Json answered(Json body, const Record& record)
{
    body.erase("version");
    body["version"] = 2;
    body["createdAt"] = json::instantOrNull(record.createdAt);
    body["updatedAt"] = json::instantOrNull(record.updatedAt);
    return body;
}

// Updates `changed` as its owner, then as user B, in one job: true when each matched a row.
template <typename Record, typename Update>
std::pair<bool, bool> ownerThenStrangerUpdates(const PlanningDatabase& db, const Record& changed, Update update)
{
    Record theirs = changed;
    theirs.userId = PlanningDatabase::userB;
    return db.write([&](SqlConnection& sql) { return std::pair{update(sql, changed), update(sql, theirs)}; });
}
