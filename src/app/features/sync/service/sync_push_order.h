#pragma once

#include <vector>

struct SyncRecord;

// Where a record stands in the push of a pass, lower first: creates and updates of parents before
// their children (project, content, publication, milestone, task, inbox item, conversion
// session, then unknown kinds), deletes of children before their parents (task, inbox item and
// conversion session, then milestone, publication, content, project, then unknown kinds).
int syncPushRank(const SyncRecord& record);

// Sorts by rank, then by creation time, earlier first.
void sortForPush(std::vector<SyncRecord>& records);
