#pragma once

#include <vector>

class SyncKinds;
struct SyncRecord;

// Sorts the records of a pass into push order, lower rank first: a delete stands at its kind's
// delete rank (children before parents), any other change at its kind's write rank (parents before
// children), both on one scale; an unknown kind comes after the known kinds of the same operation.
// Records of equal rank go by creation time, earlier first.
void sortForPush(std::vector<SyncRecord>& records, const SyncKinds& kinds);
