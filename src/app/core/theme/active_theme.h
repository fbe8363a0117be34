#pragma once

#include "core/theme/app_radii.h"
#include "core/theme/app_spacing.h"
#include "core/theme/app_theme.h"

#include <QColor>
#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The theme an engine currently shows, as QML reads it through the `Theme` singleton. A change of
// theme blends the colour tokens over 220 ms with an ease-out cubic curve; the text scale, spacing
// steps and radii are the same in both themes. Both complete colour sets stay readable, for pages
// that show a panel in each.
class ActiveTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(AppColorTokens colors READ colors NOTIFY changed)
    Q_PROPERTY(AppShadows shadows READ shadows NOTIFY changed)
    Q_PROPERTY(AppTypography typography READ typography CONSTANT)
    Q_PROPERTY(AppSpacing spacing READ spacing CONSTANT)
    Q_PROPERTY(AppRadii radii READ radii CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    // Both sets whatever the theme: the design preview shows them side by side, and what stays
    // dark in both (the recording page, which stands for a camera, and the teleprompter's reading
    // window) draws with the dark one.
    Q_PROPERTY(AppColorTokens lightColors READ lightColors CONSTANT)
    Q_PROPERTY(AppColorTokens darkColors READ darkColors CONSTANT)
    Q_PROPERTY(AppShadows lightShadows READ lightShadows CONSTANT)
    Q_PROPERTY(AppShadows darkShadows READ darkShadows CONSTANT)

public:
    static constexpr int transitionMilliseconds = 220;

    explicit ActiveTheme(const AppTheme& initial, QObject* parent = nullptr);

    // The instance of the engine's bootstrap; an engine without one is a programming error.
    static ActiveTheme* create(QQmlEngine* engine, QJSEngine*);

    bool dark() const { return dark_; }
    const AppColorTokens& colors() const { return colors_; }
    const AppShadows& shadows() const { return dark_ ? darkShadows() : lightShadows(); }
    const AppTypography& typography() const { return AppTypography::standard(); }
    const AppSpacing& spacing() const { return AppSpacing::standard(); }
    const AppRadii& radii() const { return AppRadii::standard(); }
    const QColor& scrim() const { return dark_ ? AppTheme::dark().scrim : AppTheme::light().scrim; }
    const AppColorTokens& lightColors() const { return AppTheme::light().colors; }
    const AppColorTokens& darkColors() const { return AppTheme::dark().colors; }
    const AppShadows& lightShadows() const { return AppTheme::light().shadows; }
    const AppShadows& darkShadows() const { return AppTheme::dark().shadows; }

    // Moves to `theme`, blending from the colours shown right now.
    void show(const AppTheme& theme);

signals:
    void changed();

private:
    void blendTo(double progress);

    bool dark_;
    AppColorTokens colors_;
    AppColorTokens from_;
    AppColorTokens to_;
    QVariantAnimation transition_;
};
