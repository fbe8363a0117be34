#pragma once

#include "features/content/model/content_enums.h"
#include "features/content/model/platform_publication.h"
#include "features/content/model/platform_publication_input.h"
#include "core/view_model/confirmation.h"
#include "features/content/presentation/publication_time_field.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class ConfirmationHost;

// The editor of one platform's publication on the content item's page: whether the item is
// published there at all and, while it is, the status, the planned and actual times and the
// original link. The platform post id is carried from the stored publication, never edited.
// Switching off keeps every other value, so switching on again before a save shows them as they
// were; only the page's save turns a switched-off platform into a deleted publication. Switching
// off a publication that holds data the user cannot easily restore (an actual time, a link or a
// post id) asks the page's question first. The link is checked only when the page validates its form.
class PublicationEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page's publication editors own one state per platform.")
    Q_PROPERTY(ContentPlatforms::ContentPlatform platform READ platform CONSTANT)
    Q_PROPERTY(QString platformLabel READ platformLabel CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY changed)
    // A value of `statusChoices`.
    Q_PROPERTY(int status READ statusValue NOTIFY changed)
    // "计划中", "已发布", "已取消" as { text, value }.
    Q_PROPERTY(QVariantList statusChoices READ statusChoices CONSTANT)
    Q_PROPERTY(PublicationTimeField* plannedTime READ plannedTime CONSTANT)
    Q_PROPERTY(PublicationTimeField* actualTime READ actualTime CONSTANT)
    Q_PROPERTY(QString link READ link NOTIFY changed)
    Q_PROPERTY(QString linkError READ linkError NOTIFY changed)

public:
    PublicationEditorState(ContentPlatform platform, ConfirmationHost& confirmation, std::shared_ptr<Clock> clock,
                           QObject* parent = nullptr);

    ContentPlatform platform() const { return platform_; }
    QString platformLabel() const;
    bool isEnabled() const { return enabled_; }
    PublicationStatus status() const { return status_; }
    int statusValue() const { return int(status_); }
    static QVariantList statusChoices();
    PublicationTimeField* plannedTime() { return &plannedTime_; }
    PublicationTimeField* actualTime() { return &actualTime_; }
    const QString& link() const { return link_; }
    const QString& linkError() const { return linkError_; }
    // Asked before a publication with protected data is switched off: "删除抖音发布记录？".
    Confirmation deleteQuestion() const;

    // Shows the stored publication of this platform, or a switched-off planned one without it.
    void fill(const std::optional<PlatformPublication>& publication);
    // What the page saves for this platform: the link as typed (the repository trims it).
    PlatformPublicationInput toInput() const;
    // An actual time, a link or a post id that is not blank.
    bool hasProtectedPublicationData() const;
    // Shows the link's error, or clears it; true when the link is acceptable.
    bool validateLink();
    // Drops a shown link error without checking (the platform is not part of the save).
    void clearLinkError();

    Q_INVOKABLE void switchOn();
    // Switches off at once, unless the publication holds protected data: then only once the user
    // confirms `deleteQuestion` ("取消" keeps it on).
    Q_INVOKABLE void switchOff();
    // A value of `statusChoices`; "已发布" without an actual time sets it to the present moment.
    // Any other number changes nothing.
    Q_INVOKABLE void chooseStatus(int status);
    Q_INVOKABLE void setLink(const QString& link);

signals:
    void changed();

private:
    void setEnabled(bool enabled);
    [[nodiscard]] QCoro::Task<> askThenSwitchOff();

    const ContentPlatform platform_;
    ConfirmationHost& confirmation_;
    std::shared_ptr<Clock> clock_;
    bool enabled_ = false;
    PublicationStatus status_ = PublicationStatus::planned;
    PublicationTimeField plannedTime_;
    PublicationTimeField actualTime_;
    std::optional<QString> platformPostId_;
    QString link_;
    QString linkError_;
};
