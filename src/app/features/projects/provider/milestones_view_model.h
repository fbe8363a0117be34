#pragma once

#include "core/view_model/gadget_list_model.h"
#include "features/projects/model/milestone.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class MilestoneRepository;
class UserSession;

// The milestones of one project on request, for the task editor's milestone choice. Empty until
// the first `loadProject`, and emptied on every session notification. A load never fails: after a
// failure the list stays as it was if it belongs to the requested project, and is emptied
// otherwise, so it never offers another project's milestones. Only the newest load may store its
// result, and only while the same user is signed in.
class MilestonesViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages get the milestones view model from the wiring list.")
    Q_PROPERTY(GadgetListModel* milestones READ milestoneModel CONSTANT)

public:
    MilestonesViewModel(UserSession& session, MilestoneRepository& repository, QObject* parent = nullptr);

    const QList<Milestone>& milestones() const { return milestoneList_.items(); }
    GadgetList<Milestone>* milestoneModel() { return &milestoneList_; }
    const std::optional<QString>& projectId() const { return projectId_; }

    // Completes when the project's milestones are loaded (or the load failed or went stale).
    [[nodiscard]] QCoro::Task<> loadProject(QString projectId);
    // The same for QML, started without waiting.
    Q_INVOKABLE void showProject(const QString& projectId);
    // Loads the project's milestones and gives those of that project that the list then holds
    // (none when a newer load for another project won): the task editor's milestone loader.
    [[nodiscard]] QCoro::Task<QList<Milestone>> milestonesOf(QString projectId);
    // Stops following the session.
    void dispose();

signals:
    // After a project is asked for, after its load, and on every session notification.
    void changed();

private:
    void handleSessionChanged();
    QCoro::Task<> load();

    UserSession& session_;
    MilestoneRepository& repository_;
    QMetaObject::Connection sessionConnection_;
    GadgetList<Milestone> milestoneList_{this};
    // The project the listed milestones belong to.
    std::optional<QString> milestonesProjectId_;
    std::optional<QString> projectId_;
    int loadGeneration_ = 0;
};
