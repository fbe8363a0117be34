#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A soft drop shadow: its colour, how far it falls below its item and how far it blurs.
struct AppShadow {
    Q_GADGET
    QML_VALUE_TYPE(appShadow)
    QML_UNCREATABLE("Shadows come from the theme.")

    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(qreal offsetY MEMBER offsetY CONSTANT)
    Q_PROPERTY(qreal blur MEMBER blur CONSTANT)

public:
    QColor color;
    qreal offsetY = 0;
    qreal blur = 0;
};

// The visual language's two shadows for one brightness: a card lifted off a panel, and a raised
// surface. Surfaces are otherwise flat, separated by borders.
struct AppShadows {
    Q_GADGET
    QML_VALUE_TYPE(appShadows)
    QML_UNCREATABLE("Shadows come from the theme.")

    Q_PROPERTY(AppShadow card MEMBER card CONSTANT)
    Q_PROPERTY(AppShadow raised MEMBER raised CONSTANT)

public:
    AppShadow card;
    AppShadow raised;

    static const AppShadows& light();
    static const AppShadows& dark();
};
