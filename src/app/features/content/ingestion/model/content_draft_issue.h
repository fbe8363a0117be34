#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

enum class ContentDraftIssueSeverity { error };

// One finding of a draft's validation: the JSON key of the offending field and an English message.
// A draft with any issue of severity error is refused.
struct ContentDraftIssue {
    QString field;
    QString message;
    ContentDraftIssueSeverity severity = ContentDraftIssueSeverity::error;

    friend bool operator==(const ContentDraftIssue&, const ContentDraftIssue&) = default;
};

// A draft refused by its validation, with every issue found; its text is their messages joined by
// "; ".
class ContentDraftValidationException : public std::runtime_error {
public:
    explicit ContentDraftValidationException(QList<ContentDraftIssue> issues)
        : std::runtime_error(joinedMessages(issues).toStdString()), issues_(std::move(issues))
    {
    }

    const QList<ContentDraftIssue>& issues() const { return issues_; }
    QString message() const { return joinedMessages(issues_); }

private:
    static QString joinedMessages(const QList<ContentDraftIssue>& issues)
    {
        QStringList messages;
        for (const ContentDraftIssue& issue : issues) {
            messages << issue.message;
        }
        return messages.join(QStringLiteral("; "));
    }

    QList<ContentDraftIssue> issues_;
};
