/*
 * Moves a job to the worker thread and its coroutine back again. start posts the job, runOn
 * executes it there and stores any exception in failure_, and resumeAwaiting posts an event that
 * resumes the coroutine from its own thread's event loop.
 */
#include "core/database/database_job.h"

#include "core/database/database_worker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

QEvent::Type resumeEventType()
{
    // Static, since each registration returns a new number and posted events must match the one
    // tested in event.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

class ResumeEvent final : public QEvent {
public:
    explicit ResumeEvent(std::coroutine_handle<> awaiting) : QEvent(resumeEventType()), awaiting_(awaiting) {}

    void resume() const { awaiting_.resume(); }

private:
    std::coroutine_handle<> awaiting_;
};

// Lives in each thread that awaits jobs and resumes their coroutines from that thread's event loop.
class JobResumer final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != resumeEventType()) {
            return QObject::event(event);
        }
        static_cast<ResumeEvent*>(event)->resume();
        return true;
    }
};

QObject* resumerOfThisThread()
{
    thread_local JobResumer resumer;
    return &resumer;
}

} // namespace

void DatabaseJobBase::start(DatabaseWorker& worker, std::coroutine_handle<> awaiting)
{
    // Both fields are filled before the post, because the worker may finish the job before post
    // returns.
    awaiting_ = awaiting;
    resumer_ = resumerOfThisThread();
    worker.post(*this);
}

void DatabaseJobBase::runOn(SqlConnection* connection, const std::exception_ptr& openingFailure) noexcept
{
    if (openingFailure) {
        failure_ = openingFailure;
    } else {
        try {
            execute_(*this, *connection);
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    // Stays last: once handed back, the job may end with its resumed coroutine.
    handBack_(*this);
}

void DatabaseJobBase::resumeAwaiting(DatabaseJobBase& job) noexcept
{
    QCoreApplication::postEvent(job.resumer_, new ResumeEvent(job.awaiting_));
}
