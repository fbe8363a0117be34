/*
 * Reads the palette once at construction, then again whenever the application object receives a
 * palette change, and signals only when the answer flips.
 */
#include "core/theme/system_appearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

SystemAppearance::SystemAppearance(QObject* parent) : QObject(parent), dark_(paletteIsDark())
{
    qApp->installEventFilter(this);
}

bool SystemAppearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        const bool dark = paletteIsDark();
        if (dark != dark_) {
            dark_ = dark;
            emit changed();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool SystemAppearance::paletteIsDark()
{
    // Lightness runs from 0 to 255, so 128 splits it in half.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
