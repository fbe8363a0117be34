#pragma once

#include "../planning/view_model_fixture.h"
#include "core/platform/url_opener.h"
#include "core/view_model/confirmation_host.h"
#include "core/view_model/page_controller.h"
#include "features/content/presentation/content_task_workflow.h"
#include "features/content/presentation/publication_editors.h"
#include "features/content/provider/content_detail_view_model.h"
#include "features/content/repository/content_source_repository.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QUrl>

#include <optional>

// A system browser that records what it was asked to open.
class RecordingOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }

    QList<QUrl> opened;
};

class FakeContentSourceRepository final : public ContentSourceRepository {
public:
    QCoro::Task<std::optional<ContentSource>> getForContent(QString) override { return forContent.answer(); }

    ScriptedAnswers<std::optional<ContentSource>> forContent;
};

// Runs the sections' actions as the page's controller does: one at a time, each outcome told once.
class SectionActions final : public PageController {
public:
    using PageController::runActionWithNotice;
};

// The content item page's sections over scripted repositories, signed in as user A: item "c1" of
// project "p1" (two milestones) with two linked tasks, "t1" open and "t2" completed, loaded; its
// publication editors are filled from the item (douyin planned, bilibili published with a link).
// The task workflow runs its actions through `actions`; the sections ask through `confirmation`.
struct ContentSectionsObjects : ViewModelFixture {
    static inline const QString contentId = QStringLiteral("c1");
    static inline const QString projectId = QStringLiteral("p1");

    explicit ContentSectionsObjects(std::optional<QString> project = projectId);

    // The task repository's log without its reads of the item's tasks.
    QStringList taskWrites() const;
    // How the workflow runs its actions: through `actions`.
    ContentTaskWorkflow::RunAction runAction();

    FakeContentSourceRepository sources;
    SectionActions actions;
    ConfirmationHost confirmation;
    ContentDetailViewModel viewModel{
        session, contentId, ContentDetailViewModel::Repositories{contents, projects, milestones, tasks, sources},
        taskChanges, changes};
    ContentTaskWorkflow workflow{viewModel, confirmation, runAction(), clock};
    PublicationEditors publications{confirmation, clock};
};
