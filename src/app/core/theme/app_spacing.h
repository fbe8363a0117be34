#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The spacing steps of the layout, in logical pixels: the gaps, paddings and margins that pages and
// components repeat. Both themes share them. Values between the steps (a 6 px gap inside a chip)
// stay where they are used.
struct AppSpacing {
    Q_GADGET
    QML_VALUE_TYPE(appSpacing)
    QML_UNCREATABLE("Spacing steps come from Theme.spacing.")

    Q_PROPERTY(qreal xs MEMBER xs CONSTANT)
    Q_PROPERTY(qreal sm MEMBER sm CONSTANT)
    Q_PROPERTY(qreal md MEMBER md CONSTANT)
    Q_PROPERTY(qreal lg MEMBER lg CONSTANT)
    Q_PROPERTY(qreal xl MEMBER xl CONSTANT)
    Q_PROPERTY(qreal xxl MEMBER xxl CONSTANT)
    Q_PROPERTY(qreal xxxl MEMBER xxxl CONSTANT)

public:
    qreal xs = 4;
    qreal sm = 8;
    qreal md = 12;
    qreal lg = 16;
    qreal xl = 20;
    qreal xxl = 24;
    qreal xxxl = 32;

    static const AppSpacing& standard()
    {
        static const AppSpacing spacing;
        return spacing;
    }
};
