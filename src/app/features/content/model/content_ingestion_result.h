#pragma once

#include "features/content/model/content_item.h"

#include <QString>

#include <stdexcept>

// The outcome of making content from a draft: the item that was created, or the one an earlier
// request with the same request id and draft created, with its visible publications.
struct ContentIngestionResult {
    ContentItem content;
};

// A request id already bound to another draft: the same request id must always carry the same
// draft.
class ContentIngestionConflictException : public std::runtime_error {
public:
    explicit ContentIngestionConflictException(QString sourceRequestId)
        : std::runtime_error(messageFor(sourceRequestId).toStdString()), sourceRequestId_(std::move(sourceRequestId))
    {
    }

    const QString& sourceRequestId() const { return sourceRequestId_; }
    QString message() const { return messageFor(sourceRequestId_); }

private:
    static QString messageFor(const QString& sourceRequestId)
    {
        return QStringLiteral("The sourceRequestId \"%1\" was already used for a different Content draft.")
            .arg(sourceRequestId);
    }

    QString sourceRequestId_;
};
