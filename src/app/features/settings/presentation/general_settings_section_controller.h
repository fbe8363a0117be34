#pragma once

#include "core/view_model/page_controller.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SettingsViewModel;
class UserSession;

// The general area's logic: who is signed in, the theme, the first day of the week and the start
// page. The choices show the loaded values (system, Monday and Today while nothing is loaded) and
// can be used only while the settings are loaded and no save runs. The start page is stored with
// the content defaults, which stay as loaded.
class GeneralSettingsSectionController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes its sections' controllers.")
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(QString avatarLabel READ avatarLabel NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    Q_PROPERTY(bool canChange READ canChange NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(int theme READ theme NOTIFY changed)
    Q_PROPERTY(int weekStart READ weekStart NOTIFY changed)
    Q_PROPERTY(int startPage READ startPage NOTIFY changed)
    Q_PROPERTY(QVariantList themeChoices READ themeChoices CONSTANT)
    Q_PROPERTY(QVariantList weekStartChoices READ weekStartChoices CONSTANT)
    Q_PROPERTY(QVariantList startPageChoices READ startPageChoices CONSTANT)

public:
    static inline const QString saveFailedNotice = QStringLiteral("设置保存失败，请重试。");

    GeneralSettingsSectionController(SettingsViewModel& settings, UserSession& session, QObject* parent = nullptr);

    bool isSignedIn() const;
    QString avatarLabel() const;
    QString displayName() const;
    QString userId() const;
    bool canChange() const;
    bool isSaving() const;
    int theme() const;
    int weekStart() const;
    int startPage() const;
    static QVariantList themeChoices();
    static QVariantList weekStartChoices();
    static QVariantList startPageChoices();

    Q_INVOKABLE void chooseTheme(int preference);
    Q_INVOKABLE void chooseWeekStart(int weekStart);
    Q_INVOKABLE void chooseStartPage(int startPage);

private:
    SettingsViewModel& settings_;
    UserSession& session_;
};
