/*
 * Opens the blank content editor by handing the base dialog host a fresh model for each call, so
 * nothing typed in one opening reaches the next. The constructor supplies an empty placeholder
 * model until then.
 */
#include "features/content/presentation/content_editor_host.h"

// The base is initialised before the members, so the placeholder takes copies of the clock and the
// callback; only afterwards are they moved into the fields that later openings read.
ContentEditorHost::ContentEditorHost(std::shared_ptr<Clock> clock, ContentEditorModel::ReportProblem reportProblem,
                                     QObject* parent)
    : DialogHost(std::make_unique<ContentEditorModel>(QList<Project>(), ContentEditorModel::Defaults{}, clock,
                                                      reportProblem),
                 parent)
    , clock_(std::move(clock))
    , reportProblem_(std::move(reportProblem))
{
}

QCoro::Task<std::optional<ContentEditorDraft>> ContentEditorHost::edit(QList<Project> projects,
                                                                       const ContentEditorModel::Defaults& defaults)
{
    return open(std::make_unique<ContentEditorModel>(std::move(projects), defaults, clock_, reportProblem_));
}
