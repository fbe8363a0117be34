#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The corner radii of the visual language, in logical pixels. A pill's ends are half its height,
// so it has no token; neither has a circle.
struct AppRadii {
    Q_GADGET
    QML_VALUE_TYPE(appRadii)
    QML_UNCREATABLE("Radii come from Theme.radii.")

    // Cards, section frames, menus, notices and the badges inside cards.
    Q_PROPERTY(qreal card MEMBER card CONSTANT)
    // Buttons and the frames of fields.
    Q_PROPERTY(qreal control MEMBER control CONSTANT)
    // Rows inside a menu or a list popup, tooltips.
    Q_PROPERTY(qreal small MEMBER small CONSTANT)
    Q_PROPERTY(qreal dialog MEMBER dialog CONSTANT)

public:
    qreal card = 10;
    qreal control = 10;
    qreal small = 6;
    qreal dialog = 16;

    static const AppRadii& standard()
    {
        static const AppRadii radii;
        return radii;
    }
};
