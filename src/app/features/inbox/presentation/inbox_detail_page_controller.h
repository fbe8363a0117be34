#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/page_controller.h"
#include "features/inbox/model/inbox_item.h"
#include "features/inbox/presentation/inbox_conflict_copy.h"
#include "features/inbox/presentation/inbox_editor_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class InboxViewModel;

// What the inbox detail page does besides its layout: it looks its item up in the shared inbox
// view model on every change of it (none while the item is not loaded, deleted or hidden: the page
// shows "条目不存在或已删除"), gives the page its texts, and runs its actions one at a time: edit
// through the inbox editor, archive, delete after a question, and the main button (the conversion
// page, or the content item the entry became, while the entry is not archived). Archive and delete
// lead back to the library when they end well; a failure keeps the page open with a notice. For an
// item in conflict it asks the cloud's copy once per change of the list and shows its title and
// summary when it is a JSON object.
class InboxDetailPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the inbox detail page's controller with the page.")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool inConflict READ inConflict NOTIFY changed)
    Q_PROPERTY(bool hasRemoteCopy READ hasRemoteCopy NOTIFY changed)
    Q_PROPERTY(QString remoteTitle READ remoteTitle NOTIFY changed)
    Q_PROPERTY(QString remoteSummary READ remoteSummary NOTIFY changed)
    Q_PROPERTY(QString mainText READ mainText NOTIFY changed)
    Q_PROPERTY(QString mainIcon READ mainIcon NOTIFY changed)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
    Q_PROPERTY(InboxEditorHost* inboxEditor READ inboxEditor CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)

public:
    static inline const QString failureNotice = QStringLiteral("操作未完成，请稍后重试。");
    static inline const QString editAction = QStringLiteral("editInboxItem");
    static inline const QString archiveAction = QStringLiteral("archiveInboxItem");
    static inline const QString deleteAction = QStringLiteral("deleteInboxItem");

    // How the page leaves: back (pop, else the library), push a location over it, go to one.
    struct Navigation {
        std::function<void()> back;
        std::function<void(const QString&)> push;
        std::function<void(const QString&)> go;
    };

    InboxDetailPageController(InboxViewModel& inbox, QString inboxId, Navigation navigation, SyncPass syncPass,
                              QObject* parent = nullptr);

    QString title() const;
    QStringList chips() const;
    QString summary() const;
    QVariantList sections() const;
    bool inConflict() const;
    bool hasRemoteCopy() const { return remoteCopy_.has_value(); }
    QString remoteTitle() const { return remoteCopy_ ? remoteCopy_->titleLine : QString(); }
    QString remoteSummary() const { return remoteCopy_ ? remoteCopy_->summaryLine : QString(); }
    QString mainText() const;
    QString mainIcon() const;
    bool mainEnabled() const;
    InboxEditorHost* inboxEditor() { return &inboxEditor_; }
    ConfirmationHost* confirmation() { return &confirmation_; }

    Q_INVOKABLE void back();
    Q_INVOKABLE void edit();
    Q_INVOKABLE void archive();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void startCreating();

protected:
    State currentState() const override;
    QCoro::Task<> reloadLocal() override;

private:
    std::optional<InboxItem> item() const;
    void showItem();
    [[nodiscard]] QCoro::Task<> askRemoteCopy();
    [[nodiscard]] QCoro::Task<> editItem(InboxItem item);
    [[nodiscard]] QCoro::Task<> archiveItem(InboxItem item);
    [[nodiscard]] QCoro::Task<> removeItem();

    InboxViewModel& inbox_;
    QString inboxId_;
    Navigation navigation_;
    InboxEditorHost inboxEditor_;
    ConfirmationHost confirmation_;
    std::optional<InboxConflictCopy> remoteCopy_;
};
