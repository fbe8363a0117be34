#pragma once

#include "core/view_model/page_controller.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ThemeController;

// What the design preview changes: the theme mode, and nothing else. It offers the three modes as
// the page's segmented choice shows them ({ key, label, icon, value }, the value being the mode as
// a number, which QML can compare but cannot name) and follows the theme controller's mode.
class DesignPreviewController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the design preview's controller with its route.")
    Q_PROPERTY(QVariantList modeChoices READ modeChoices CONSTANT)
    Q_PROPERTY(int mode READ mode NOTIFY changed)

public:
    explicit DesignPreviewController(ThemeController& theme, QObject* parent = nullptr);

    QVariantList modeChoices() const;
    int mode() const;

    // A value that is not one of the choices' does nothing.
    Q_INVOKABLE void chooseMode(int value);
    // Switches away from the brightness shown.
    Q_INVOKABLE void toggle(bool showingDark);

private:
    ThemeController& theme_;
};
