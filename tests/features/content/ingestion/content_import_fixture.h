#pragma once

#include "features/content/ingestion/model/content_import_parse_result.h"
#include "features/content/ingestion/presentation/content_import_host.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_ingestion_result.h"
#include "features/content/model/content_item.h"
#include "features/projects/model/project.h"
#include "features/planning/scripted_answers.h"
#include "support/fake_clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

// A parsed manuscript: title, hook, script and topics filled, the rest blank; one hint; douyin.
ContentImportParseResult parsedManuscript();
// An item that fills title, subtitle, hook and script, the hook and script unlike the manuscript's.
ContentItem existingItem();
QList<Project> twoProjects();

// A host over a scripted creation, which records the drafts it gets, and a fake clock on
// 2024-05-02; the problems it reports are recorded too.
struct ImportHostFixture {
    std::shared_ptr<FakeClock> clock;
    QList<ContentDraft> createdDrafts;
    QStringList problems;
    ScriptedAnswers<ContentIngestionResult> creation;
    std::unique_ptr<ContentImportHost> host;

    ImportHostFixture();
};
