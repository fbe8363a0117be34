#pragma once

#include "features/content/model/content_enums.h"
#include "features/settings/model/user_settings.h"

#include <QList>
#include <QString>

// What the settings page saves of the defaults for new content, together, with the start page.
// The settings data source checks it: at least one platform, a duration of 30 to 60 seconds and a
// language that is not blank.
struct ContentDefaults {
    ContentType contentType = ContentType::shortVideo;
    int durationSeconds = 45;
    ContentStage initialStatus = ContentStage::idea;
    QString language{};
    DefaultStartPage defaultStartPage = DefaultStartPage::today;
    QList<ContentPlatform> targetPlatforms{};
};
