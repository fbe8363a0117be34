#pragma once

#include "features/content/model/content_source.h"

#include <QString>

#include <optional>

class SqlConnection;

// The only code that touches "content_sources": maps rows to ContentSource and back, every read
// scoped by the owner's user id that the caller passes. Runs inside a database job on the
// connection it is handed, so it joins that job's transaction. Stateless; the content data source
// carries it. A source is written once and never changed. An unknown stored source type reads as
// manual. Database failures propagate unchanged: a second source for one content item, or a
// request id the user already used, fails on the table's unique keys.
class DriftContentSourceDataSource {
public:
    std::optional<ContentSource> readSourceForContent(SqlConnection& sql, const QString& contentId,
                                                      const QString& userId) const;
    // The user's source created under this request id; a source without one is never found.
    std::optional<ContentSource> readByRequestIdForUser(SqlConnection& sql, const QString& sourceRequestId,
                                                        const QString& userId) const;
    void insertSource(SqlConnection& sql, const ContentSource& source) const;
};
