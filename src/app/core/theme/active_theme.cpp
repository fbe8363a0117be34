/*
 * Holds the colours on screen and moves them from a start set to a target set, driven by one
 * animation whose progress goes through blendTo.
 */
#include "core/theme/active_theme.h"

#include "core/platform/engine_bootstrap.h"

ActiveTheme::ActiveTheme(const AppTheme& initial, QObject* parent)
    : QObject(parent), dark_(initial.isDark), colors_(initial.colors), from_(colors_), to_(colors_)
{
    transition_.setDuration(transitionMilliseconds);
    transition_.setEasingCurve(QEasingCurve::OutCubic);
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    connect(&transition_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& progress) { blendTo(progress.toDouble()); });
}

ActiveTheme* ActiveTheme::create(QQmlEngine* engine, QJSEngine*)
{
    return EngineBootstrap::asQmlSingleton(EngineBootstrap::of(engine).activeTheme());
}

void ActiveTheme::show(const AppTheme& theme)
{
    // Compared with the target, not the colours on screen, so repeating a request in mid-blend
    // does not restart it.
    if (theme.colors == to_ && theme.isDark == dark_) {
        return;
    }
    transition_.stop();
    // The flag flips at once, so shadows and scrim switch immediately while the colours still
    // blend.
    dark_ = theme.isDark;
    from_ = colors_;
    to_ = theme.colors;
    transition_.start();
    emit changed();
}

void ActiveTheme::blendTo(double progress)
{
    colors_ = from_.lerp(to_, progress);
    emit changed();
}
