#pragma once

#include <QString>

#include <optional>

class SqlConnection;

// The links a task asks for.
struct TaskLinks {
    std::optional<QString> projectId;
    std::optional<QString> milestoneId;
    std::optional<QString> contentId;
};

inline const QString contentMissingMessage = QStringLiteral("Content item does not exist for this user.");

// Inside the caller's job: checks that the milestone and content item are the user's and agree
// with the project, and returns the project the task will carry (the milestone's, else the content
// item's, else the given one; none when nothing names one). Each failure is a StateError; records
// whose cloud delete waits for the push still pass.
std::optional<QString> validateTaskAssociations(SqlConnection& sql, const TaskLinks& links, const QString& userId);
