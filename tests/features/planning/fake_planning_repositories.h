#pragma once

#include "core/view_model/data_changes.h"
#include "features/content/repository/content_repository.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/repository/project_repository.h"
#include "features/tasks/repository/task_repository.h"
#include "scripted_answers.h"

#include <QDate>
#include <QPointer>
#include <QStringList>

// Repositories for the view-model tests: every read and write answers as its script says, and
// writes are logged as "operation:id" (create logs the title) so a test sees what reached them. A
// write that succeeds announces the kinds the real repository announces, through the announcer
// each is made with, which must outlive its writes.
class FakeProjectRepository final : public ProjectRepository {
public:
    // Takes a reference, so an announcer must exist when the fake is made, but the fake does not
    // own it.
    explicit FakeProjectRepository(DataChanges& changes) : changes_(&changes) {}

    QCoro::Task<QList<Project>> getAll() override { return all.answer(); }
    QCoro::Task<std::optional<Project>> getById(QString id) override;
    QCoro::Task<ProjectProgressSnapshot> getProgress(QString projectId) override;
    QCoro::Task<Project> create(ProjectFields fields) override;
    QCoro::Task<Project> update(QString id, ProjectFields fields) override;
    QCoro::Task<> remove(QString id) override;

    ScriptedAnswers<QList<Project>> all;
    ScriptedAnswers<std::optional<Project>> byId;
    ScriptedAnswers<ProjectProgressSnapshot> progress;
    // Answers both create and update; the log tells which of the two was called.
    ScriptedAnswers<Project> saved;
    // Only success or failure matters here: remove drops the bool itself.
    ScriptedAnswers<bool> removed;
    QStringList log;

private:
    // Becomes null when the announcer is destroyed, which later writes check before announcing.
    QPointer<DataChanges> changes_;
};

class FakeMilestoneRepository final : public MilestoneRepository {
public:
    explicit FakeMilestoneRepository(DataChanges& changes) : changes_(&changes) {}

    QCoro::Task<QList<Milestone>> getForProject(QString projectId) override;
    QCoro::Task<Milestone> create(QString projectId, MilestoneFields fields) override;
    QCoro::Task<Milestone> update(QString id, MilestoneFields fields) override;
    QCoro::Task<> remove(QString id) override;

    ScriptedAnswers<QList<Milestone>> forProject;
    ScriptedAnswers<Milestone> saved;
    ScriptedAnswers<bool> removed;
    // Arguments of getForProject in call order. They are kept apart from the log, which holds
    // writes only in this fake.
    QStringList requestedProjects;
    // What create and update were given, in call order. The log carries only the title and an id,
    // so checks on the remaining fields belong here.
    QList<MilestoneFields> fields;
    QStringList log;

private:
    QPointer<DataChanges> changes_;
};

class FakeTaskRepository final : public TaskRepository {
public:
    explicit FakeTaskRepository(DataChanges& changes) : changes_(&changes) {}

    // Leaves no trace: neither the log nor another list shows that it was called.
    QCoro::Task<QList<TaskItem>> getAll() override { return all.answer(); }
    QCoro::Task<QList<TaskItem>> getForDate(QDate date) override;
    QCoro::Task<QList<TaskItem>> getForContent(QString contentId) override;
    QCoro::Task<QList<TaskItem>> getForProject(QString projectId) override;
    QCoro::Task<TaskItem> create(TaskCreateInput input) override;
    QCoro::Task<QList<TaskItem>> createMany(QList<TaskCreateInput> inputs) override;
    QCoro::Task<TaskItem> update(QString id, TaskCreateInput input) override;
    QCoro::Task<TaskItem> setCompleted(QString id, bool isCompleted) override;
    QCoro::Task<> remove(QString id) override;

    ScriptedAnswers<QList<TaskItem>> all;
    ScriptedAnswers<QList<TaskItem>> forDate;
    ScriptedAnswers<QList<TaskItem>> forProject;
    // Answers getForContent, the one read in this fake that is also written to the log.
    ScriptedAnswers<QList<TaskItem>> forContent;
    ScriptedAnswers<QList<TaskItem>> createdMany;
    // Shared by create, update and setCompleted; createMany has its own script because it answers
    // with a list.
    ScriptedAnswers<TaskItem> saved;
    ScriptedAnswers<bool> removed;
    QList<QDate> requestedDates;
    // Filled by create, createMany and update alike. An update adds its input without the id,
    // which is found only in the log.
    QList<TaskCreateInput> inputs;
    QStringList log;

private:
    QPointer<DataChanges> changes_;
};

// Creating from a draft is a test's mistake and fails.
class FakeContentRepository final : public ContentRepository {
public:
    explicit FakeContentRepository(DataChanges& changes) : changes_(&changes) {}

    QCoro::Task<QList<ContentItem>> getAll() override { return all.answer(); }
    QCoro::Task<std::optional<ContentItem>> getById(QString id) override;
    QCoro::Task<QList<ContentItem>> getForProject(QString projectId) override;
    QCoro::Task<ContentItem> create(ContentCreateInput input) override;
    QCoro::Task<ContentIngestionResult> createFromDraft(ContentDraft draft, QString fingerprint) override;
    QCoro::Task<ContentItem> updateAsset(QString id, ContentAssetInput input) override;
    QCoro::Task<ContentItem> setStage(QString id, ContentStage stage) override;
    QCoro::Task<> remove(QString id) override;

    ScriptedAnswers<QList<ContentItem>> all;
    ScriptedAnswers<QList<ContentItem>> forProject;
    ScriptedAnswers<std::optional<ContentItem>> byId;
    // Shared by create, updateAsset and setStage.
    ScriptedAnswers<ContentItem> saved;
    ScriptedAnswers<bool> removed;
    QStringList requestedProjects;
    // Ids passed to getById, in call order; a repeated lookup is listed again.
    QStringList requestedIds;
    // Inputs of updateAsset; the ids they were meant for are in the log.
    QList<ContentAssetInput> assets;
    QStringList log;

private:
    QPointer<DataChanges> changes_;
};
