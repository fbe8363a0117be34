#pragma once

#include "features/content/model/content_enums.h"

#include <QList>
#include <QVariantList>

// The platform chips of a content form, every platform in order: { label, value, selected }.
QVariantList platformToggles(const QList<ContentPlatform>& chosen);
