#pragma once

#include "core/theme/theme_preference.h"
#include "core/utils/storage_names.h"
#include "features/content/model/content_enums.h"

#include <QList>
#include <QString>

#include <array>
#include <utility>

// The first day of the week; stored as the number 1 (monday) or 7 (sunday), any other number
// reading as monday.
enum class WeekStart { monday, sunday };

// The area a user chose as start page. Stored by name; an unknown name reads as today. Nothing
// chooses the first page by it yet: sign-in always leads to Today.
enum class DefaultStartPage { today, content, projects };

template <>
struct StorageNames<DefaultStartPage> {
    static constexpr std::array names{
        std::pair{DefaultStartPage::today, "today"},
        std::pair{DefaultStartPage::content, "content"},
        std::pair{DefaultStartPage::projects, "projects"},
    };
    static constexpr DefaultStartPage fallback = DefaultStartPage::today;
};

// One user's preferences as stored on this device; never synced. Read only through the settings
// data source, which keeps the invariants below even for damaged rows: at least one default
// platform (each once, first order kept), a default duration between 30 and 60 seconds.
struct UserSettings {
    QString userId;
    ThemePreference themePreference = ThemePreference::system;
    WeekStart weekStart = WeekStart::monday;
    ContentType defaultContentType = ContentType::shortVideo;
    QList<ContentPlatform> defaultTargetPlatforms{ContentPlatform::douyin};
    int defaultDurationSeconds = 45;
    // A language tag for AI writing, such as "zh-CN".
    QString defaultLanguage;
    ContentStage defaultInitialStatus = ContentStage::idea;
    DefaultStartPage defaultStartPage = DefaultStartPage::today;
    // Standing instructions sent with every AI generation; may be empty.
    QString contentWritingInstructions;

    friend bool operator==(const UserSettings&, const UserSettings&) = default;
};
