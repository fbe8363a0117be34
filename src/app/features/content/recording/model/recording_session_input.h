#pragma once

#include "features/content/recording/model/teleprompter_preferences.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

// What the floating teleprompter shows: the content item's id ("" when unknown), the window's
// title, the script as it stood when the window was opened (kept untrimmed) and the preferences in
// force then. Its map form travels over the teleprompter channel: the main window sends it with
// "open", the host keeps it unchanged, the panel reads it back.
struct RecordingSessionInput {
    Q_GADGET
    QML_VALUE_TYPE(recordingSessionInput)
    QML_UNCREATABLE("Sessions come from the teleprompter window.")

    Q_PROPERTY(QString contentId MEMBER contentId CONSTANT)
    Q_PROPERTY(QString contentTitle MEMBER contentTitle CONSTANT)
    Q_PROPERTY(QString scriptSnapshot MEMBER scriptSnapshot CONSTANT)
    Q_PROPERTY(TeleprompterPreferences preferences MEMBER preferences CONSTANT)

public:
    // The user id that preferences read from a map carry.
    static inline const QString mapUserId = QStringLiteral("session");
    static inline const QString defaultTitle = QStringLiteral("提词器");

    QString contentId;
    QString contentTitle;
    QString scriptSnapshot;
    TeleprompterPreferences preferences;

    // The id, title, script and the six display settings; the preferences' owner, countdown and
    // time stay behind.
    QVariantMap toMap() const;
    // A session from a map whose "scriptSnapshot" is a string with more than white space; none for
    // anything else. Read leniently but by exact type: a missing or non-string id reads as "", a
    // blank or non-string title as the default title, and a setting that is not a finite number
    // (missing, a string of digits, NaN, an infinity) as its default. Numbers are not range
    // checked. The preferences belong to `mapUserId`, count down 3 s and are stamped `now`.
    static std::optional<RecordingSessionInput> fromMap(const QVariant& value, Instant now);

    friend bool operator==(const RecordingSessionInput&, const RecordingSessionInput&) = default;
};
