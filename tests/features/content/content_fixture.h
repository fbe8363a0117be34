#pragma once

#include "../planning/repository_fixture.h"
#include "features/content/repository/session_content_repository.h"

#include <QStringList>

// The content repository beside the planning repositories of a RepositoryFixture (its database,
// coordinator, session, fake clock and outbox), with the cloud user signed in.
struct ContentFixture : RepositoryFixture {
    using RepositoryFixture::RepositoryFixture;

    // Made through the repository a moment after the last.
    ContentItem newItem(ContentCreateInput input);
    ContentItem newItem(const QString& title = QStringLiteral("Kyoto"));
    // As if the item's create had been pushed: its record is synced with server version 1.
    void markPushed(const QString& contentId);
    // "Kyoto" on douyin and bilibili, its create pushed.
    ContentItem newPushedItem();
    // The item's publication rows as "platform|status|planned|actual|url|post id", platforms in the
    // canonical order; times as whole seconds since the epoch.
    QStringList publicationRows(const QString& contentId);
    // The outbox lines of the item's publications ("type|operation|status"), in platform order.
    QStringList publicationOutbox(const QString& contentId);
    // The number of rows of each content table and of the outbox, as "items,publications,sources,outbox".
    QString tableCounts();

    SessionContentRepository contents{collaborators};
};

// The asset input that keeps the item as it is, with one input per publication.
ContentAssetInput assetOf(const ContentItem& item);
PlatformPublicationInput publicationInput(ContentPlatform platform,
                                          PublicationStatus status = PublicationStatus::planned,
                                          std::optional<Instant> actualPublishTime = std::nullopt);
QList<ContentPlatform> platformsOf(const QList<PlatformPublication>& publications);
