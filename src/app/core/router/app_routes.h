#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The locations pages navigate to. Every id becomes one percent-encoded path segment, so an id
// holding "/", "?", "#" or "%" still names its own record and never another page.
class AppRoutes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString today READ todayLocation CONSTANT)
    Q_PROPERTY(QString inbox READ inboxLocation CONSTANT)
    Q_PROPERTY(QString projects READ projectsLocation CONSTANT)
    Q_PROPERTY(QString aiCreation READ aiCreationLocation CONSTANT)
    Q_PROPERTY(QString aiSettings READ aiSettingsLocation CONSTANT)

public:
    static inline const QString login = QStringLiteral("/login");
    static inline const QString today = QStringLiteral("/today");
    static inline const QString designPreview = QStringLiteral("/design-preview");
    static inline const QString inbox = QStringLiteral("/inbox");
    static inline const QString projects = QStringLiteral("/projects");
    static inline const QString aiCreation = QStringLiteral("/content/ai-create");
    // The settings page opened at its AI-provider section.
    static inline const QString aiSettings = QStringLiteral("/settings?section=ai");

    using QObject::QObject;

    static QString todayLocation() { return today; }
    static QString inboxLocation() { return inbox; }
    static QString projectsLocation() { return projects; }
    static QString aiCreationLocation() { return aiCreation; }
    static QString aiSettingsLocation() { return aiSettings; }

    Q_INVOKABLE static QString contentDetail(const QString& id);
    Q_INVOKABLE static QString contentRecording(const QString& id);
    Q_INVOKABLE static QString inboxDetail(const QString& id);
    Q_INVOKABLE static QString inboxConversion(const QString& id);
    Q_INVOKABLE static QString projectDetail(const QString& id);
};
