#include "features/content/sync/content_remote_mapper.h"
#include "features/inbox/conversion/sync/conversion_remote_mapper.h"
#include "features/inbox/sync/inbox_remote_mapper.h"
#include "mapper_round_trip.h"

namespace {

// A content resource as the pull reads it: the item, its own publications and its origin record.
struct ContentRead {
    ContentItem item;
    QList<PlatformPublication> publications;
    std::optional<ContentSource> source;
};

ContentRead readContent(const Json& resource, const QString& userId)
{
    ContentItem item = contentFromJson(resource, userId);
    QList<PlatformPublication> publications = publicationsFromJson(resource, item.id, userId);
    std::optional<ContentSource> source = sourceFromJson(resource, item.id, userId);
    return {std::move(item), std::move(publications), std::move(source)};
}

// The item's patch body with its id, its publications' bodies and its source's body.
Json writeContent(const ContentRead& read)
{
    Json body = contentPatchBody(read.item, 1);
    body["id"] = read.item.id.toStdString();
    Json publications = Json::array();
    for (const PlatformPublication& publication : read.publications) {
        publications.push_back(publicationBody(publication));
    }
    body["publications"] = std::move(publications);
    body["source"] = read.source ? sourceBody(*read.source) : Json(nullptr);
    return body;
}

const fuzz::Completion times = fuzz::serverFields({"createdAt", "updatedAt"});

// The times of the item, of each own publication and of the source.
Json completeContent(Json body, const Json& resource)
{
    body = times(std::move(body), resource);
    const QList<Json> elements = ownPublicationElements(resource, QString::fromStdString(body.at("id").get<std::string>()));
    for (qsizetype i = 0; i < elements.size(); ++i) {
        body["publications"][std::size_t(i)] = times(body["publications"][std::size_t(i)], elements[i]);
    }
    if (body["source"].is_object()) {
        body["source"] = times(body["source"], resource.at("source"));
    }
    return body;
}

} // namespace

// The lenient mappers of content items (with their publications and origin), inbox items and
// conversion sessions, each given every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Json> resource = fuzz::jsonOf(data, size);
    if (!resource) {
        return 0;
    }
    fuzz::requireRoundTrip(*resource, readContent, writeContent, completeContent, "a content item reads back as written");
    fuzz::requireRoundTrip(*resource, inboxFromJson, inboxCreateBody, times, "an inbox item reads back as written");
    fuzz::requireRoundTrip(*resource, conversionFromJson, conversionCreateBody, times,
                           "a conversion session reads back as written");
    return 0;
}
