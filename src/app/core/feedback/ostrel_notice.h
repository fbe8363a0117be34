#pragma once

#include "core/platform/clock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The message host of a window: transient notices shown one after another at the bottom of the
// page, as plain text without an action. A problem stays up for 1 s, anything else for 500 ms
// unless its caller says how long; a notice that arrives while another is up waits its turn.
class NoticeQueue : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Notices)
    QML_SINGLETON
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool problem READ problem NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds problemDuration{1000};
    static constexpr std::chrono::milliseconds noticeDuration{500};

    explicit NoticeQueue(Clock& clock, QObject* parent = nullptr);

    static NoticeQueue* create(QQmlEngine* engine, QJSEngine*);

    bool showing() const { return current_.has_value(); }
    QString message() const { return current_ ? current_->message : QString(); }
    bool problem() const { return current_ && current_->problem; }

    // Never waits; the notice shows as soon as the ones before it are gone.
    Q_INVOKABLE void show(const QString& message, bool problem = false);
    // A plain notice that stays up for `milliseconds`.
    Q_INVOKABLE void showFor(const QString& message, int milliseconds);

signals:
    void changed();

private:
    struct Notice {
        QString message;
        bool problem = false;
        std::chrono::milliseconds duration;
    };

    void enqueue(Notice notice);

    void presentNext();

    std::unique_ptr<Timer> timer_;
    std::deque<Notice> waiting_;
    std::optional<Notice> current_;
};

// Shows `message` through the notice host of the engine that `context` (a page, a page controller
// or any other QML object) lives in.
void showOstrelNotice(QObject* context, const QString& message, bool problem = false);
