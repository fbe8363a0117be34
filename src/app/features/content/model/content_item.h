#pragma once

#include "core/utils/instant.h"
#include "features/content/model/content_enums.h"
#include "features/content/model/platform_publication.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A content asset moving through the production stages, optionally part of a project. A value:
// a changed item is a new value. `platform` is the primary platform, the first platform in the
// canonical order that has a publication; `publishedAt` is the earliest actual publish time of the
// publications; both are derived by the repository, never edited. `publications` holds the item's
// visible publications only where the repository attached them (empty in a value read straight
// from the table). The planned recording and publish days are calendar days, the same in every
// time zone; `publishedAt` is an instant. `description` travels as "summary" in drafts and cloud
// bodies.
struct ContentItem {
    Q_GADGET
    QML_VALUE_TYPE(contentItem)
    QML_UNCREATABLE("Content items come from the content repository.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString projectId READ projectIdText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitleText CONSTANT)
    Q_PROPERTY(ContentTypes::ContentType contentType MEMBER contentType CONSTANT)
    Q_PROPERTY(ContentStages::ContentStage stage MEMBER stage CONSTANT)
    Q_PROPERTY(ContentPlatforms::ContentPlatform platform MEMBER platform CONSTANT)
    Q_PROPERTY(QDate plannedRecordDate READ plannedRecordDay CONSTANT)
    Q_PROPERTY(QDate plannedPublishAt READ plannedPublishDay CONSTANT)

public:
    QString id;
    QString userId;
    std::optional<QString> projectId;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> description;
    ContentType contentType = ContentType::shortVideo;
    ContentStage stage = ContentStage::idea;
    ContentPlatform platform = ContentPlatform::douyin;
    std::optional<QString> hook;
    std::optional<QString> script;
    std::optional<QString> visualPlan;
    std::optional<QString> coverTitle;
    std::optional<QString> coverSubtitle;
    QStringList topics;
    std::optional<QDate> plannedRecordDate;
    std::optional<QDate> plannedPublishAt;
    std::optional<Instant> publishedAt;
    std::optional<QString> notes;
    QList<PlatformPublication> publications;
    Instant createdAt;
    Instant updatedAt;

    // The distinct platforms of the publications in the canonical order; the primary platform
    // alone when there are none. Pages show platforms only through it.
    QList<ContentPlatform> displayPlatforms() const;

    // For QML, where none reads as an empty text or an invalid day.
    QString projectIdText() const { return projectId.value_or(QString()); }
    QString subtitleText() const { return subtitle.value_or(QString()); }
    QDate plannedRecordDay() const { return plannedRecordDate.value_or(QDate()); }
    QDate plannedPublishDay() const { return plannedPublishAt.value_or(QDate()); }

    friend bool operator==(const ContentItem&, const ContentItem&) = default;
};
