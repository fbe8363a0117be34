#pragma once

#include "features/content/model/content_asset_input.h"
#include "features/content/model/content_create_input.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_ingestion_result.h"
#include "features/content/model/content_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The signed-in user's content items and their platform publications: every read and change of
// them goes through here. Every operation works for the current user of the session and fails with
// StateError(UserSession::noCurrentUserMessage) when nobody is signed in. Items and publications
// whose cloud delete waits for the push are left out of every read; every item comes with its
// visible publications, oldest first. Failures: argument errors name the argument; an item that is
// not the user's is StateError("Content item does not exist for this user."), one gone when it is
// written StateError("Content item no longer exists."); a project that is not the user's is
// StateError("Project does not exist for this user."). A failed change writes nothing.
class ContentRepository {
public:
    virtual ~ContentRepository() = default;

    // Most recently updated first.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> getAll() = 0;
    // None when the item is not the user's or its delete waits for the push.
    [[nodiscard]] virtual QCoro::Task<std::optional<ContentItem>> getById(QString id) = 0;
    // The items of the user's project, most recently updated first.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> getForProject(QString projectId) = 0;

    // A new item with one publication per platform (the primary one first), published when the
    // stage is, and an origin record of its own making. Its primary platform is taken as given.
    [[nodiscard]] virtual QCoro::Task<ContentItem> create(ContentCreateInput input) = 0;
    // A new item from a normalised draft whose fingerprint the caller computed, with one planned
    // publication per target platform and the draft's origin as its origin record. A request id
    // seen before with the same fingerprint gives that request's item and writes nothing; with
    // another fingerprint it fails with ContentIngestionConflictException; when that item is gone,
    // StateError("Idempotent Content no longer exists."). No target platform: ArgumentError
    // ("draft.targetPlatforms").
    [[nodiscard]] virtual QCoro::Task<ContentIngestionResult> createFromDraft(ContentDraft draft,
                                                                              QString fingerprint) = 0;
    // Saves the detail page's fields and the wanted publications, moves the item's project-less
    // linked tasks into its project, and derives the primary platform and publish time anew. A
    // project change is refused while a linked task sits in another project.
    [[nodiscard]] virtual QCoro::Task<ContentItem> updateAsset(QString id, ContentAssetInput input) = 0;
    // Only the stage changes: no publication, publish time or primary platform follows from it.
    [[nodiscard]] virtual QCoro::Task<ContentItem> setStage(QString id, ContentStage stage) = 0;
    // A cloud item stays as a hidden tombstone until the sync engine has deleted it remotely; a
    // local-only item is deleted at once, with its publications and origin record.
    [[nodiscard]] virtual QCoro::Task<> remove(QString id) = 0;
};
