#pragma once

#include "features/inbox/model/inbox_item.h"
#include "features/inbox/presentation/inbox_editor_result.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the inbox editor dialog edits, for one opening: a new entry (type idea, every text empty) or
// an existing one's fields. The discussion texts show only for a discussion summary but are kept,
// and returned, while hidden. `submit` refuses a blank title or summary with `refused`; otherwise
// `result` holds the texts as typed and the split tags. It never writes: the caller saves.
class InboxEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A page's controller opens the inbox editor through its InboxEditorHost.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int typeIndex READ typeIndex WRITE setTypeIndex NOTIFY changed)
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(bool showsDiscussion READ showsDiscussion NOTIFY changed)
    Q_PROPERTY(QString itemTitle MEMBER itemTitle_ NOTIFY changed)
    Q_PROPERTY(QString summary MEMBER summary_ NOTIFY changed)
    Q_PROPERTY(QString discussionProcess MEMBER discussionProcess_ NOTIFY changed)
    Q_PROPERTY(QString conclusion MEMBER conclusion_ NOTIFY changed)
    Q_PROPERTY(QString openQuestions MEMBER openQuestions_ NOTIFY changed)
    Q_PROPERTY(QString nextSteps MEMBER nextSteps_ NOTIFY changed)
    Q_PROPERTY(QString sourceLabel MEMBER sourceLabel_ NOTIFY changed)
    Q_PROPERTY(QString sourceUrl MEMBER sourceUrl_ NOTIFY changed)
    Q_PROPERTY(QString tagsText MEMBER tagsText_ NOTIFY changed)

public:
    static inline const QString missingTextsMessage = QStringLiteral("请填写标题和摘要");

    // Creates an entry; with `item`, edits that one.
    explicit InboxEditorModel(const std::optional<InboxItem>& item = std::nullopt, QObject* parent = nullptr);

    QString title() const;
    int typeIndex() const { return int(type_); }
    void setTypeIndex(int index);
    static QVariantList typeChoices();
    bool showsDiscussion() const { return type_ == InboxType::discussionSummary; }

    // The pieces of a tag text between runs of ",", "，", "、" and white space, without blank ones,
    // in their order; repeats stay (the repository drops them).
    static QStringList splitTags(const QString& text);

    // True when the result is ready; else `refused` tells why and the dialog stays open.
    Q_INVOKABLE bool submit();
    const std::optional<InboxEditorResult>& result() const { return result_; }

signals:
    void changed();
    void refused(const QString& reason);

private:
    bool editing_ = false;
    InboxType type_ = InboxType::idea;
    QString itemTitle_;
    QString summary_;
    QString discussionProcess_;
    QString conclusion_;
    QString openQuestions_;
    QString nextSteps_;
    QString sourceLabel_;
    QString sourceUrl_;
    QString tagsText_;
    std::optional<InboxEditorResult> result_;
};
