#pragma once

#include "kind_cases.h"
#include "push_fixture.h"
#include "support/fault_proxy.h"

#include <optional>

// The real push and pull stages against the fake cloud, with the fault proxy in front of it, for
// tests that lose answers of writes the cloud applied and play another device on the records of
// kindCases().
struct OwnWriteFixture : PushFixture {
    OwnWriteFixture();

    // Makes `operation` of the case's record (member 1 of the family) as `edition`, as a
    // repository does.
    void change(const KindCase& kindCase, SyncOperation operation, int edition = 0, int member = 1);
    // Makes and syncs the records the kind hangs on.
    void syncParentsOf(const QString& kind);
    // Lets the backoff of a retried record run out, then runs a pass.
    void passLater();

    std::optional<SyncRecord> recordOf(const KindCase& kindCase, int member = 1)
    {
        return record(kindCase.kind, kindCase.id(member));
    }
    // What the push would send of the record's row now; none without a row or a record.
    std::optional<Json> localForm(const KindCase& kindCase, int member = 1);
    std::optional<Json> cloudCopy(const KindCase& kindCase, int member = 1);
    // Another device edits the cloud's copy (its `remoteKey`); nothing when the cloud has none.
    void editElsewhere(const KindCase& kindCase, int member = 1);
    // Another device writes what this device's row holds into the cloud's copy.
    void matchElsewhere(const KindCase& kindCase);

    FaultProxy proxy{cloud.server(), clock, OstrelApiClient::defaultTimeout};
    SyncKinds kinds = createSyncKinds(remotes, clock);
};
