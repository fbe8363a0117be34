#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/content/ingestion/presentation/content_import_host.h"
#include "features/content/presentation/content_card.h"
#include "features/content/presentation/content_card_row.h"
#include "features/content/presentation/content_editor_model.h"
#include "features/content/presentation/stage_filter_chip.h"
#include "features/projects/model/project.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ContentViewModel;
Q_MOC_INCLUDE("features/content/provider/content_view_model.h")

// What the content board does besides its layout: the cards and filter chips of the content list,
// which body the page shows, and the page's actions. Stage changes, deletes and blank creation run
// through the content list one at a time; a failure reaches the page as an outcome carrying its
// one notice, never the failure's own text. The blank editor opens only after the projects were
// reloaded, and only while the controller (its page) still exists; so does the import preview.
class ContentPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the content page's controller with the page.")
    Q_PROPERTY(ContentViewModel* viewModel READ viewModel CONSTANT)
    // The cards in rows of `columns`, which the page sets from its width.
    Q_PROPERTY(GadgetListModel* cardRows READ cardRowModel CONSTANT)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY changed)
    Q_PROPERTY(GadgetListModel* filterChips READ filterChipModel CONSTANT)
    Q_PROPERTY(ContentEditorModel* editor READ editor CONSTANT)
    Q_PROPERTY(ContentImportHost* contentImport READ contentImport CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)

public:
    enum class Body { Loading, Failure, Empty, Cards };
    Q_ENUM(Body)

    struct Services {
        ContentViewModel& contents;
        // Reloads the projects and gives them, for the editor's project choice.
        std::function<QCoro::Task<QList<Project>>()> reloadedProjects;
        // The editor's defaults from the user's settings.
        std::function<ContentEditorModel::Defaults()> editorDefaults;
        ContentImportServices import;
    };

    static inline const QString failureNotice = QStringLiteral("操作未完成，请重试。");

    explicit ContentPageController(Services services, QObject* parent = nullptr);

    ContentViewModel* viewModel() const { return &services_.contents; }
    const QList<ContentCard>& cards() const { return cards_; }
    GadgetList<ContentCardRow>* cardRowModel() { return &cardRows_; }
    int columns() const { return columns_; }
    void setColumns(int columns);
    GadgetList<StageFilterChip>* filterChipModel() { return &filterChips_; }
    ContentEditorModel* editor() { return &editor_; }
    ContentImportHost* contentImport() { return &import_; }
    Body body() const;
    QString summary() const;
    QString emptyTitle() const;

    // The delete confirmation's sentence about that item.
    Q_INVOKABLE QString deleteQuestion(const QString& contentId) const;

    // -1 shows every stage.
    Q_INVOKABLE void chooseFilter(int stage);
    Q_INVOKABLE void moveToStage(const QString& contentId, int stage);
    Q_INVOKABLE void deleteContent(const QString& contentId);
    // Prepares the editor, then asks the page to show it with `editorReady`.
    Q_INVOKABLE void openBlankEditor();
    Q_INVOKABLE void createContent(const ContentEditorDraft& draft);
    // The paste dialog, then the import preview; a created item's page opens with `contentCreated`.
    Q_INVOKABLE void createFromScript();
    // Runs a sync pass, then reloads; a failed pass reloads nothing and is not reported.
    Q_INVOKABLE void refresh();

signals:
    void editorReady();
    void contentCreated(const QString& contentId);

private:
    void showContents();
    // The card of every item, reusing the held card of an item and sync status that did not change;
    // a filter switch only picks among them.
    void refreshCards();
    std::optional<ContentItem> itemOf(const QString& contentId) const;
    [[nodiscard]] QCoro::Task<> prepareEditor();
    [[nodiscard]] QCoro::Task<> syncAndReload();
    [[nodiscard]] QCoro::Task<> importScript();

    Services services_;
    QHash<QString, ContentCard> cardsById_;
    QList<ContentCard> cards_;
    int columns_ = 1;
    GadgetList<ContentCardRow> cardRows_{this};
    // The chips change in place, so a switch keeps the chip that has the focus.
    GadgetList<StageFilterChip> filterChips_{this, [](const StageFilterChip& chip) { return chip.id; },
                                             GadgetListModel::Replacement::inPlace};
    ContentEditorModel editor_{this};
    ContentImportHost import_;
};
