#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One text role: its font (the app's families, size in pixels, weight, letter spacing) and its line
// height in pixels (the role's multiple of the size, as Text.FixedHeight wants it).
struct AppTextStyle {
    Q_GADGET
    QML_VALUE_TYPE(appTextStyle)
    QML_UNCREATABLE("Text styles come from Theme.typography.")

    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT)
    // The role's font struck through, for finished items.
    Q_PROPERTY(QFont struckFont READ struckFont CONSTANT)

public:
    QFont font;
    qreal lineHeight = 0;

    QFont struckFont() const;
};

// The app's one text scale.
struct AppTypography {
    Q_GADGET
    QML_VALUE_TYPE(appTypography)
    QML_UNCREATABLE("The text scale comes from Theme.typography.")

    Q_PROPERTY(AppTextStyle displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(AppTextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(AppTextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(AppTextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(AppTextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(AppTextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(AppTextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(AppTextStyle labelMedium MEMBER labelMedium CONSTANT)

public:
    AppTextStyle displaySmall;
    AppTextStyle headlineMedium;
    AppTextStyle titleLarge;
    AppTextStyle titleMedium;
    AppTextStyle bodyLarge;
    AppTextStyle bodyMedium;
    AppTextStyle labelLarge;
    AppTextStyle labelMedium;

    static const AppTypography& standard();
};
