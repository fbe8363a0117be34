/*
 * Presents queued notices one at a time with a single timer. show() and showFor() go through
 * enqueue(), which starts the presentation only when nothing is up; after that each timeout moves
 * on to the next notice.
 */
#include "core/feedback/ostrel_notice.h"

#include "core/platform/engine_bootstrap.h"

#include <QQmlEngine>

#include <utility>

NoticeQueue::NoticeQueue(Clock& clock, QObject* parent) : QObject(parent), timer_(clock.createTimer())
{
    connect(timer_.get(), &Timer::timeout, this, &NoticeQueue::presentNext);
}

NoticeQueue* NoticeQueue::create(QQmlEngine* engine, QJSEngine*)
{
    return EngineBootstrap::asQmlSingleton(EngineBootstrap::of(engine).notices());
}

void NoticeQueue::show(const QString& message, bool problem)
{
    enqueue({message, problem, problem ? problemDuration : noticeDuration});
}

void NoticeQueue::showFor(const QString& message, int milliseconds)
{
    enqueue({message, false, std::chrono::milliseconds(milliseconds)});
}

void NoticeQueue::enqueue(Notice notice)
{
    waiting_.push_back(std::move(notice));
    // While a notice is up, its timeout fetches this one; presenting it now would cut the current
    // notice short.
    if (!current_) {
        presentNext();
    }
}

void NoticeQueue::presentNext()
{
    current_.reset();
    if (!waiting_.empty()) {
        current_ = waiting_.front();
        waiting_.pop_front();
        timer_->start(current_->duration, true);
    }
    // Also emitted when the queue has run dry, so bindings see `showing` turn false.
    emit changed();
}

void showOstrelNotice(QObject* context, const QString& message, bool problem)
{
    QQmlEngine* engine = qmlEngine(context);
    if (!engine) {
        qWarning("showOstrelNotice: the context does not live in a QML engine");
        return;
    }
    EngineBootstrap::of(engine).notices().show(message, problem);
}
