/*
 * Builds the fixed records, ids and times that the sync tests work on, and the small JSON edits
 * they make. Ids and times come from two base functions, uuid() and sampleInstant(), so calls with
 * equal arguments give equal records. The record builders take the ids that link records to each
 * other, and a session holds two copies of the sample draft in its revisions. The JSON helpers
 * parse text, change one key of a resource and report which key a reader refused.
 */
#include "cloud_fixture.h"


using namespace std::chrono_literals;

// The base counts whole seconds since the Unix epoch, so an offset is plain addition: 60 gives
// 08:06:09 on the same day, and 172'800 the same time two days later.
Instant sampleInstant(int seconds)
{
    return Instant(1'741'334'709s) + std::chrono::seconds(seconds);
}

// Writes `n` in decimal, padded with zeros to the 12 digits of the last group: uuid(13) ends in
// 000000000013. Decimal digits are valid hexadecimal ones too, and kind_cases.cpp reads the last
// digits back as a number. `n` must not be negative, as the sign would land in the id.
QString uuid(int n)
{
    return QStringLiteral("0195e0b0-0000-7000-8000-%1").arg(n, 12, 10, QChar(u'0'));
}

// The project id is a fixed uuid(901) that nothing here creates; a caller that wants the item
// under a project of its own replaces it, as changeContent() does. Creation, update and
// publication times all differ, so a mix-up between them shows in a comparison.
ContentItem sampleContent(const QString& id, const QString& userId)
{
    return ContentItem{
        .id = id,
        .userId = userId,
        .projectId = uuid(901),
        .title = QStringLiteral("Kyoto in spring"),
        .subtitle = QStringLiteral("Part 1"),
        .description = QStringLiteral("Why we go"),
        .contentType = ContentType::longVideo,
        .stage = ContentStage::awaitingRecording,
        .platform = ContentPlatform::bilibili,
        .hook = QStringLiteral("Guess where"),
        .script = QStringLiteral("Line one\nLine two"),
        .visualPlan = QStringLiteral("Drone"),
        .coverTitle = QStringLiteral("Go"),
        .coverSubtitle = QStringLiteral("Now"),
        .topics = {QStringLiteral("travel"), QStringLiteral("旅行")},
        .plannedRecordDate = QDate(2025, 3, 9),
        .plannedPublishAt = QDate(2025, 3, 10),
        .publishedAt = sampleInstant(172'800),
        .notes = QStringLiteral("Check music"),
        .publications = {},
        .createdAt = sampleInstant(),
        .updatedAt = sampleInstant(60),
    };
}

// The planned time is one hour and the actual time two hours after creation, so the two cannot be
// swapped unnoticed.
PlatformPublication samplePublication(const QString& id, const QString& contentId, ContentPlatform platform,
                                      const QString& userId)
{
    return PlatformPublication{
        .id = id,
        .userId = userId,
        .contentId = contentId,
        .platform = platform,
        .publicationStatus = PublicationStatus::published,
        .plannedPublishTime = sampleInstant(3600),
        .actualPublishTime = sampleInstant(7200),
        .originalUrl = QStringLiteral("https://example.com/v/1"),
        .platformPostId = QStringLiteral("post-1"),
        .createdAt = sampleInstant(),
        .updatedAt = sampleInstant(60),
    };
}

// The draft fingerprint is 64 repeated letters and is not computed from the text, so a test must
// not expect the two to match.
ContentSource sampleSource(const QString& id, const QString& contentId, const QString& userId)
{
    return ContentSource{
        .id = id,
        .userId = userId,
        .contentId = contentId,
        .sourceType = ContentSourceType::ostrelAi,
        .sourceName = QStringLiteral("Ostrel AI"),
        .sourceAgent = QStringLiteral("helper"),
        .originalUrl = QStringLiteral("https://example.com/brief"),
        .rawSourceText = QStringLiteral("A brief"),
        .sourceRequestId = QStringLiteral("request-1"),
        .draftFingerprint = QString(64, u'a'),
        .createdAt = sampleInstant(),
    };
}

// The item counts as converted to uuid(902), the same content id that sampleSession() uses, so the
// two agree when a test pairs them.
InboxItem sampleInboxItem(const QString& id, const QString& userId)
{
    return InboxItem{
        .id = id,
        .userId = userId,
        .type = InboxType::discussionSummary,
        .title = QStringLiteral("Talk with Mei"),
        .summary = QStringLiteral("Film the markets"),
        .discussionProcess = QStringLiteral("Coffee"),
        .conclusion = QStringLiteral("Yes"),
        .openQuestions = QStringLiteral("When?"),
        .nextSteps = QStringLiteral("Book"),
        .sourceType = QStringLiteral("agent"),
        .sourceLabel = QStringLiteral("Notes"),
        .sourceUrl = QStringLiteral("https://example.com/n"),
        .sourceReference = QStringLiteral("ref-7"),
        .tags = {QStringLiteral("food"), QStringLiteral("市场")},
        .status = InboxStatus::processing,
        .convertedContentId = uuid(902),
        .createdAt = sampleInstant(),
        .updatedAt = sampleInstant(60),
    };
}

// The raw source text has blanks at both ends, so code that trims it on the way yields a different
// draft. The origin's own time lies 5 seconds after the base, apart from the creation time of the
// records.
ContentDraft sampleDraft()
{
    return ContentDraft{
        .title = QStringLiteral("Markets at dawn"),
        .subtitle = QStringLiteral("Osaka"),
        .summary = QStringLiteral("Early stalls"),
        .contentType = ContentType::imageText,
        .initialStage = ContentStage::editing,
        .hook = QStringLiteral("5 a.m."),
        .script = QStringLiteral("We wake up"),
        .visualPlan = QStringLiteral("Handheld"),
        .coverTitle = QStringLiteral("Dawn"),
        .coverSubtitle = QStringLiteral("Osaka"),
        .topics = {QStringLiteral("food"), QStringLiteral("早市")},
        .targetPlatforms = {ContentPlatform::bilibili, ContentPlatform::douyin},
        .projectId = uuid(901),
        .plannedRecordDate = QDate(2025, 3, 8),
        .notes = QStringLiteral("Bring a jacket"),
        .origin =
            ContentDraftOrigin{
                .sourceType = ContentSourceType::inbox,
                .sourceName = QStringLiteral("Inbox"),
                .sourceAgent = QStringLiteral("helper"),
                .originalUrl = QStringLiteral("https://example.com/o"),
                .rawSourceText = QStringLiteral("  raw  "),
                .sourceRequestId = QStringLiteral("inbox-conversion:s1"),
                .createdAt = sampleInstant(5),
            },
    };
}

// Revision ids are built from the session's id: "s1" gives "s1-r1" and "s1-r2". The current
// revision id has to stay equal to that of the second entry.
ConversionSession sampleSession(const QString& id, const QString& inboxItemId, const QString& userId)
{
    // A copy with another title: the two drafts differ in this one field, so a swap of the
    // revisions shows.
    ContentDraft second = sampleDraft();
    second.title = QStringLiteral("Markets at dawn, shorter");
    return ConversionSession{
        .id = id,
        .userId = userId,
        .inboxItemId = inboxItemId,
        .status = ConversionSessionStatus::completed,
        .currentRevisionId = id + QStringLiteral("-r2"),
        .convertedContentId = uuid(902),
        .revisions = {DraftRevision{.id = id + QStringLiteral("-r1"),
                                    .sessionId = id,
                                    .revisionNumber = 1,
                                    .draft = sampleDraft(),
                                    .instruction = std::nullopt,
                                    .source = DraftRevisionSource::ai,
                                    .createdAt = sampleInstant(10)},
                      DraftRevision{.id = id + QStringLiteral("-r2"),
                                    .sessionId = id,
                                    .revisionNumber = 2,
                                    .draft = second,
                                    .instruction = QStringLiteral("人工编辑"),
                                    .source = DraftRevisionSource::user,
                                    .createdAt = sampleInstant(20)}},
        .createdAt = sampleInstant(),
        .updatedAt = sampleInstant(60),
    };
}

// Collects names without looking at the values; an object without keys gives an empty string.
QString keysOf(const Json& object)
{
    QStringList keys;
    for (const auto& [key, value] : object.items()) {
        keys << QString::fromStdString(key);
    }
    return keys.join(u',');
}

Json jsonOf(const char* text)
{
    return json::parse(QByteArray(text));
}

// Takes the resource by value, so the caller's object stays as it was. `value` is JSON text, so a
// string needs its own quotes, and "null" sets a null where "<missing>" removes the key. The
// marker is not valid JSON and so cannot clash with a real value.
Json withKey(Json resource, const char* key, const char* value)
{
    if (QByteArray(value) == "<missing>") {
        resource.erase(key);
    } else {
        // Adds the key when the resource lacks it, else replaces its value.
        resource[key] = jsonOf(value);
    }
    return resource;
}

Json withKey(const char* resource, const char* key, const char* value)
{
    return withKey(jsonOf(resource), key, value);
}

// Catches JsonShapeError alone; another exception passes through to the test.
QString refusedKey(const std::function<void()>& read)
{
    try {
        read();
    } catch (const JsonShapeError& error) {
        return error.key();
    }
    return {};
}
