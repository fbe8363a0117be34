#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/inbox/presentation/inbox_card.h"
#include "features/inbox/presentation/inbox_editor_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class InboxViewModel;

// What the material library page does besides its layout: the cards of the shared inbox view
// model's visible items (its filter chip and search text, which the page sets here), the page's
// state (loading or the failure only while no item is loaded, else the cards or the empty text),
// "新建" through the inbox editor and the opening of an item's detail page. A refresh runs a sync
// pass and then reloads the view model.
class InboxPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the inbox page's controller with the page.")
    Q_PROPERTY(GadgetListModel* cards READ cardModel CONSTANT)
    Q_PROPERTY(QVariantList filterChoices READ filterChoices CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool showsNoMatch READ showsNoMatch NOTIFY changed)
    Q_PROPERTY(InboxEditorHost* inboxEditor READ inboxEditor CONSTANT)

public:
    static inline const QString failureNotice = QStringLiteral("操作未完成，请稍后重试。");
    static inline const QString createAction = QStringLiteral("createInboxItem");

    using Push = std::function<void(const QString&)>;

    InboxPageController(InboxViewModel& inbox, Push push, SyncPass syncPass, QObject* parent = nullptr);

    GadgetList<InboxCard>* cardModel() { return &cards_; }
    static QVariantList filterChoices();
    int filterIndex() const;
    void setFilterIndex(int index);
    QString searchText() const;
    void setSearchText(const QString& text);
    bool canCreate() const;
    // Loaded, but no item passes the chip and the search. The page shows this in its content, not
    // as a state of its own, so that the list and the search field stay while the user types.
    bool showsNoMatch() const;
    InboxEditorHost* inboxEditor() { return &inboxEditor_; }

    Q_INVOKABLE void create();
    Q_INVOKABLE void open(const QString& inboxId);

protected:
    State currentState() const override;
    QCoro::Task<> reloadLocal() override;

private:
    void showCards();
    [[nodiscard]] QCoro::Task<> createItem();

    InboxViewModel& inbox_;
    Push push_;
    // The cards change in place: a reset would make the list hand its first card the keyboard
    // focus, taking it from the search field or the chip that changed the cards.
    GadgetList<InboxCard> cards_{this, [](const InboxCard& card) { return card.id; },
                                 GadgetListModel::Replacement::inPlace};
    InboxEditorHost inboxEditor_;
};
