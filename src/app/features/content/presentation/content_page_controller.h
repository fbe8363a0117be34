#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/content/ingestion/presentation/content_import_host.h"
#include "features/content/presentation/content_card.h"
#include "features/content/presentation/content_card_row.h"
#include "features/content/presentation/content_editor_host.h"
#include "features/content/presentation/content_editor_model.h"
#include "features/content/presentation/stage_filter_chip.h"
#include "features/projects/model/project.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ContentViewModel;

// What the content board does besides its layout: the cards and filter chips of the content list,
// what the page shows (loading while the list loads, the failure card, the empty card or the
// cards), and the page's actions. Creating (blank or from a manuscript), stage changes and deletes
// are actions: one at a time, each ending in one outcome; a failure reaches the page as its one
// notice, never the failure's own text, and a problem that keeps a dialog of the running action
// open (no platform, blank manuscript, failed import) as an outcome with that problem's sentence.
// The blank editor opens only after the projects were reloaded, and only while the controller (its
// page) still exists; so does the import preview. A delete asks first.
class ContentPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the content page's controller with the page.")
    // The cards in rows of `columns`, which the page sets from its width.
    Q_PROPERTY(GadgetListModel* cardRows READ cardRowModel CONSTANT)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY changed)
    Q_PROPERTY(GadgetListModel* filterChips READ filterChipModel CONSTANT)
    Q_PROPERTY(ContentEditorHost* contentEditor READ contentEditor CONSTANT)
    Q_PROPERTY(ContentImportHost* contentImport READ contentImport CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    // The chosen stage, or `StageFilterChip::allStages`.
    Q_PROPERTY(int filter READ filter NOTIFY changed)

public:
    struct Services {
        ContentViewModel& contents;
        // Reloads the projects and gives them, for the editor's project choice.
        std::function<QCoro::Task<QList<Project>>()> reloadedProjects;
        // The editor's defaults from the user's settings.
        std::function<ContentEditorModel::Defaults()> editorDefaults;
        ContentImportServices import;
    };

    static inline const QString failureNotice = QStringLiteral("操作未完成，请重试。");
    static inline const QString deleteTitle = QStringLiteral("删除内容？");

    ContentPageController(Services services, SyncPass syncPass, QObject* parent = nullptr);

    ContentViewModel* viewModel() const { return &services_.contents; }
    const QList<ContentCard>& cards() const { return cards_; }
    GadgetList<ContentCardRow>* cardRowModel() { return &cardRows_; }
    int columns() const { return columns_; }
    void setColumns(int columns);
    GadgetList<StageFilterChip>* filterChipModel() { return &filterChips_; }
    ContentEditorHost* contentEditor() { return &editor_; }
    ContentImportHost* contentImport() { return &import_; }
    ConfirmationHost* confirmation() { return &confirmation_; }
    QString summary() const;
    QString emptyTitle() const;
    int filter() const;

    // The delete confirmation's sentence about that item.
    QString deleteQuestion(const QString& contentId) const;

    // -1 shows every stage.
    Q_INVOKABLE void chooseFilter(int stage);
    Q_INVOKABLE void moveToStage(const QString& contentId, int stage);
    // Asks first; deletes only when the user confirms.
    Q_INVOKABLE void deleteContent(const QString& contentId);
    // The blank editor, then the new item from its draft.
    Q_INVOKABLE void openBlankEditor();
    // The paste dialog, then the import preview; a created item's page opens with `contentCreated`.
    Q_INVOKABLE void createFromScript();

signals:
    void contentCreated(const QString& contentId);

protected:
    State currentState() const override;
    [[nodiscard]] QCoro::Task<> reloadLocal() override;

private:
    void showContents();
    // The card of every item, reusing the held card of an item and sync status that did not change;
    // a filter switch only picks among them.
    void refreshCards();
    std::optional<ContentItem> itemOf(const QString& contentId) const;
    // Shows a problem that keeps a dialog of that running action open, as the action's outcome.
    std::function<void(const QString&)> problemReportOf(QString action);
    [[nodiscard]] QCoro::Task<> askThenDelete(ContentItem item);
    [[nodiscard]] QCoro::Task<> editThenCreate();
    [[nodiscard]] QCoro::Task<> importScript();

    Services services_;
    QHash<QString, ContentCard> cardsById_;
    QList<ContentCard> cards_;
    int columns_ = 1;
    // The rows change in place, so a filter switch keeps the board's card views and hands them
    // their new cards instead of making them again.
    GadgetList<ContentCardRow> cardRows_{this, [](const ContentCardRow& row) { return row.id; },
                                         GadgetListModel::Replacement::inPlace};
    // The chips change in place, so a switch keeps the chip that has the focus.
    GadgetList<StageFilterChip> filterChips_{this, [](const StageFilterChip& chip) { return chip.id; },
                                             GadgetListModel::Replacement::inPlace};
    ContentEditorHost editor_;
    ContentImportHost import_;
    ConfirmationHost confirmation_{this};
};
