#pragma once

#include "../sync/sync_fixture.h"
#include "features/content/model/content_item.h"

// An item of the sync fixture's user titled after its id, in that stage.
inline ContentItem contentItemIn(const QString& id, ContentStage stage)
{
    ContentItem item;
    item.id = id;
    item.userId = SyncFixture::userId;
    item.title = QStringLiteral("Item ") + id;
    item.stage = stage;
    return item;
}
