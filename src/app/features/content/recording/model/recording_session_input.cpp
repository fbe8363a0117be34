/*
 * Converts a teleprompter session to a variant map and back. Both directions share the key
 * constants and one table that ties each numeric key to its preference field, so the written and
 * the read form cannot drift apart. Only the script decides whether a map is accepted; the other
 * entries fall back one by one.
 */
#include "features/content/recording/model/recording_session_input.h"

#include "core/utils/strict_variant.h"

namespace {

// The map keys of the six display settings, with the field each one fills.
struct NumberKey {
    const char* key;
    // A pointer to member, so the same entry reads the field of one preferences object and writes
    // that of another.
    double TeleprompterPreferences::*field;
};

constexpr std::array numberKeys{
    NumberKey{"fontSize", &TeleprompterPreferences::fontSize},
    NumberKey{"scrollSpeed", &TeleprompterPreferences::scrollSpeed},
    NumberKey{"lineHeight", &TeleprompterPreferences::lineHeight},
    NumberKey{"textWidth", &TeleprompterPreferences::textWidth},
    NumberKey{"verticalPosition", &TeleprompterPreferences::verticalPosition},
    NumberKey{"overlayOpacity", &TeleprompterPreferences::overlayOpacity},
};

const QString contentIdKey = QStringLiteral("contentId");
const QString contentTitleKey = QStringLiteral("contentTitle");
const QString scriptKey = QStringLiteral("scriptSnapshot");

} // namespace

QVariantMap RecordingSessionInput::toMap() const
{
    QVariantMap map{{contentIdKey, contentId}, {contentTitleKey, contentTitle}, {scriptKey, scriptSnapshot}};
    for (const NumberKey& number : numberKeys) {
        map.insert(QString::fromLatin1(number.key), preferences.*number.field);
    }
    return map;
}

std::optional<RecordingSessionInput> RecordingSessionInput::fromMap(const QVariant& value, Instant now)
{
    // Checked before `toMap`, which would turn a value of another type into a converted or empty
    // map instead of refusing it.
    if (value.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariantMap map = value.toMap();
    const std::optional<QString> script = strict_variant::string(map.value(scriptKey));
    // Trimming is only for this test; the session keeps the script's own white space.
    if (!script || script->trimmed().isEmpty()) {
        return std::nullopt;
    }
    RecordingSessionInput session;
    session.scriptSnapshot = *script;
    session.contentId = strict_variant::string(map.value(contentIdKey)).value_or(QString());
    const std::optional<QString> title = strict_variant::string(map.value(contentTitleKey));
    session.contentTitle = title && !title->trimmed().isEmpty() ? *title : defaultTitle;
    session.preferences.userId = mapUserId;
    session.preferences.updatedAt = now;
    for (const NumberKey& number : numberKeys) {
        const std::optional<double> read = strict_variant::finiteNumber(map.value(QString::fromLatin1(number.key)));
        if (read) {
            // Assigned only when readable, so the member default survives otherwise: a "fontSize"
            // of 48.0 gives 48, the text "48" leaves 40.
            session.preferences.*number.field = *read;
        }
    }
    return session;
}
