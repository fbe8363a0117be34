#pragma once

#include "own_write_fixture.h"

#include <QString>
#include <QStringList>

// The scripted workload of the fault sweep, played by the device of an OwnWriteFixture: the groups
// of workloadSteps(), each followed by a pass, and between them a content item edited while its
// first create is out, and another device's edits of every record and a project it makes and
// deletes.
void playSweepWorkload(OwnWriteFixture& f);

// Passes without faults, each after every backoff has run out, until nothing waits for the push,
// then one more for what the feed still holds. False when something still waits after many.
bool syncUntilSettled(OwnWriteFixture& f);

// What a sweep run ends with, versions and times aside: every live resource of the cloud, every
// local row of the user in the form the push sends it, and every sync record with its status. The
// stand-in origin records that content creates draw anew each time are compared without their ids.
struct SweepState {
    QStringList cloud;
    QStringList local;
    QStringList records;

    static SweepState of(OwnWriteFixture& f);

    bool operator==(const SweepState&) const = default;
    // The lines of `other` that this one lacks and has beyond it, for a failure message.
    QString differenceFrom(const SweepState& other) const;
    // Records that are not synced.
    QStringList unsynced() const;
};
