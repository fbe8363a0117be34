#pragma once

#include "core/utils/instant.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

// A closed range of a real-valued teleprompter setting.
struct PreferenceRange {
    double minimum;
    double maximum;

    double clamp(double value) const { return value < minimum ? minimum : value > maximum ? maximum : value; }
    bool contains(double value) const { return value >= minimum && value <= maximum; }
};

namespace teleprompter_ranges {
inline constexpr PreferenceRange fontSize{24, 72};
inline constexpr PreferenceRange scrollSpeed{0, 120};
inline constexpr PreferenceRange lineHeight{1.2, 2.2};
inline constexpr PreferenceRange textWidth{0.4, 1.0};
inline constexpr PreferenceRange verticalPosition{0, 1};
inline constexpr PreferenceRange overlayOpacity{0, 0.85};
// The countdowns before recording a user can choose, in the order they are offered; 0 is none.
inline constexpr std::array countdownSeconds{0, 3, 5, 10};
} // namespace teleprompter_ranges

// One user's teleprompter defaults: text size (px), scroll speed (px/s, 0 stands still), line
// height (a multiple of the size), width of the reading panel (a fraction of the width), its
// vertical place (0 top, 1 bottom), the opacity of its dark backdrop and the countdown before
// recording. The member defaults are the table's column defaults. A value: `copyWith` makes a
// changed one and never validates; the store checks the ranges.
struct TeleprompterPreferences {
    Q_GADGET
    QML_VALUE_TYPE(teleprompterPreferences)
    QML_UNCREATABLE("Teleprompter preferences come from their view models.")

    Q_PROPERTY(QString userId MEMBER userId CONSTANT)
    Q_PROPERTY(double fontSize MEMBER fontSize CONSTANT)
    Q_PROPERTY(double scrollSpeed MEMBER scrollSpeed CONSTANT)
    Q_PROPERTY(double lineHeight MEMBER lineHeight CONSTANT)
    Q_PROPERTY(double textWidth MEMBER textWidth CONSTANT)
    Q_PROPERTY(double verticalPosition MEMBER verticalPosition CONSTANT)
    Q_PROPERTY(double overlayOpacity MEMBER overlayOpacity CONSTANT)
    Q_PROPERTY(int countdownSeconds MEMBER countdownSeconds CONSTANT)

public:
    // The settings `copyWith` may change; an absent one keeps its value.
    struct Changes {
        std::optional<double> fontSize{};
        std::optional<double> scrollSpeed{};
        std::optional<double> lineHeight{};
        std::optional<double> textWidth{};
        std::optional<double> verticalPosition{};
        std::optional<double> overlayOpacity{};
        std::optional<int> countdownSeconds{};
    };

    QString userId;
    double fontSize = 40;
    double scrollSpeed = 36;
    double lineHeight = 1.55;
    double textWidth = 0.82;
    double verticalPosition = 0.42;
    double overlayOpacity = 0.46;
    int countdownSeconds = 3;
    Instant updatedAt{};

    TeleprompterPreferences copyWith(const Changes& changes) const;

    friend bool operator==(const TeleprompterPreferences&, const TeleprompterPreferences&) = default;
};
