#pragma once

#include "core/theme/app_theme.h"

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The theme an engine currently shows, as QML reads it through the `Theme` singleton. A change of
// theme blends the colour tokens over 220 ms with an ease-out cubic curve; the text scale is the
// same in both themes.
class ActiveTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(AppColorTokens colors READ colors NOTIFY changed)
    // The dark set whatever the theme, for what stays dark in both (the recording page, which
    // stands for a camera, and the teleprompter's reading window).
    Q_PROPERTY(AppColorTokens darkColors READ darkColors CONSTANT)
    Q_PROPERTY(AppTypography typography READ typography CONSTANT)

public:
    static constexpr int transitionMilliseconds = 220;

    explicit ActiveTheme(const AppTheme& initial, QObject* parent = nullptr);

    // The instance of the engine's bootstrap; an engine without one is a programming error.
    static ActiveTheme* create(QQmlEngine* engine, QJSEngine*);

    bool dark() const { return dark_; }
    const AppColorTokens& colors() const { return colors_; }
    const AppColorTokens& darkColors() const { return AppColorTokens::dark(); }
    const AppTypography& typography() const { return AppTypography::standard(); }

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
