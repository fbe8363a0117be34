#pragma once

#include "core/utils/instant.h"
#include "core/utils/storage_names.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>
#include <utility>

namespace InboxTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(InboxType)

// The kind of material an inbox item holds, in the order of the editor's type menu. Stored in
// snake_case; any other stored text (letter case counts) reads as idea.
enum class InboxType { idea, discussionSummary, reference };
Q_ENUM_NS(InboxType)

} // namespace InboxTypes

namespace InboxStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(InboxStatus)

// How far an inbox item has been processed. Stored by name; an unknown stored name (letter case
// counts) reads as unprocessed.
enum class InboxStatus { unprocessed, processing, converted, archived };
Q_ENUM_NS(InboxStatus)

} // namespace InboxStatuses

using InboxTypes::InboxType;
using InboxStatuses::InboxStatus;

template <>
struct StorageNames<InboxType> {
    static constexpr std::array names{
        std::pair{InboxType::idea, "idea"},
        std::pair{InboxType::discussionSummary, "discussion_summary"},
        std::pair{InboxType::reference, "reference"},
    };
    static constexpr InboxType fallback = InboxType::idea;
};

template <>
struct StorageNames<InboxStatus> {
    static constexpr std::array names{
        std::pair{InboxStatus::unprocessed, "unprocessed"},
        std::pair{InboxStatus::processing, "processing"},
        std::pair{InboxStatus::converted, "converted"},
        std::pair{InboxStatus::archived, "archived"},
    };
    static constexpr InboxStatus fallback = InboxStatus::unprocessed;
};

// The labels of the cards, chips and the AI's source text: "灵感", "讨论总结", "收藏"; "待处理",
// "处理中", "已转内容", "已归档".
QString labelOf(InboxType type);
QString labelOf(InboxStatus status);

// One entry of raw material that has not become a content item yet. A value: a change is a copy
// with the changed fields set. `sourceType` is a free text ("manual" for items made in the app;
// other values come from the cloud, as does `sourceReference`); `convertedContentId` names the
// content item the entry became.
struct InboxItem {
    QString id;
    QString userId;
    InboxType type = InboxType::idea;
    QString title;
    QString summary;
    std::optional<QString> discussionProcess;
    std::optional<QString> conclusion;
    std::optional<QString> openQuestions;
    std::optional<QString> nextSteps;
    QString sourceType = QStringLiteral("manual");
    std::optional<QString> sourceLabel;
    std::optional<QString> sourceUrl;
    std::optional<QString> sourceReference;
    QStringList tags;
    InboxStatus status = InboxStatus::unprocessed;
    std::optional<QString> convertedContentId;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const InboxItem&, const InboxItem&) = default;
};
