#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The nineteen named colours of the visual language. Components take every colour from here; the
// light and dark sets are constants, and blended sets exist only during a theme transition.
struct AppColorTokens {
    Q_GADGET
    QML_VALUE_TYPE(appColorTokens)
    QML_UNCREATABLE("Colour tokens come from Theme.colors.")

    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor sidebar MEMBER sidebar CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor elevatedSurface MEMBER elevatedSurface CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor strongBorder MEMBER strongBorder CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary CONSTANT)
    Q_PROPERTY(QColor brand MEMBER brand CONSTANT)
    Q_PROPERTY(QColor onBrand MEMBER onBrand CONSTANT)
    Q_PROPERTY(QColor brandSoft MEMBER brandSoft CONSTANT)
    Q_PROPERTY(QColor data MEMBER data CONSTANT)
    Q_PROPERTY(QColor dataSoft MEMBER dataSoft CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor warningSoft MEMBER warningSoft CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor errorSoft MEMBER errorSoft CONSTANT)

public:
    QColor background;
    QColor sidebar;
    QColor surface;
    QColor elevatedSurface;
    QColor fill;
    QColor border;
    QColor strongBorder;
    QColor textPrimary;
    QColor textSecondary;
    QColor textTertiary;
    QColor brand;
    QColor onBrand;
    QColor brandSoft;
    QColor data;
    QColor dataSoft;
    QColor warning;
    QColor warningSoft;
    QColor error;
    QColor errorSoft;

    static const AppColorTokens& light();
    static const AppColorTokens& dark();

    // Per-channel linear blend towards `other` (t = 0 gives this set, 1 gives `other`); without
    // `other`, this set unchanged.
    AppColorTokens lerp(const std::optional<AppColorTokens>& other, double t) const;

    bool operator==(const AppColorTokens&) const = default;
};
