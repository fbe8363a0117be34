#pragma once

#include <memory>

class Clock;
class ContentRemoteDataSource;
struct SyncKind;

// Content items and their publications as the sync engine handles them (see SyncKind).
//
// Content item: written after projects, deleted before them. It carries its publications and origin
// record in its create, and its accepted writes sync the records of the publications the answer
// names (publication_sync_records.h). An update needs a server version; a delete whose row is gone
// is dropped; a delete refused because the server moved on is sent again against the newer version,
// at most three times. The stand-in origin record that a create without one sends is drawn anew
// each time, so a cloud copy is compared without its id. Any delete takes the publications along with their sync records. A pulled
// item waits for its project (an overdue one drops the link), keeps a link to a project only this
// device has, brings its publications and origin record, and touches its project's progress.
std::shared_ptr<const SyncKind> contentSyncKind(ContentRemoteDataSource& remote, std::shared_ptr<Clock> clock);

// Publication: written after its content item, deleted before it; created under the item, which it
// cannot live without: a new pulled publication waits for its item (an overdue one is dropped), and
// one without "contentId" is skipped. A delete whose row is gone is dropped.
std::shared_ptr<const SyncKind> publicationSyncKind(ContentRemoteDataSource& remote);
