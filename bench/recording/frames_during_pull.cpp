// The floating teleprompter's frames while a pull of 10,000 remote task changes runs in the same
// process: the panel's application on its own engine scrolls a long script, and the interval
// between its frames is recorded for three seconds alone, then for the whole pull (the fake
// cloud's change feed over loopback HTTP, 100 changes per page, each page one database job). The
// offscreen platform paces frames by its update timer (16 ms here, as a 60 Hz display would).
#include "core/id/uuid_v7.h"
#include "core/network/ostrel_api_client.h"
#include "core/platform/clock.h"
#include "core/platform/method_channel.h"
#include "database/database_bench.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/content/recording/presentation/teleprompter_window_app_controller.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_pull.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "main.h"
#include "support/fake_cloud.h"
#include "support/statistics.h"
#include "sync_kind_list.h"

#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <vector>

namespace {

// Loads a fake cloud with task changes, starts the panel and its scrolling, then records two
// spells of frame intervals, one idle and one during the pull. A single recorder listens to the
// window throughout and is restarted for each spell. The pull builds its own database, session and
// API client, and shares only the folder, the cloud and the clock with the rest. Everything waits
// by suspending, so the event loop can keep drawing frames meanwhile.
constexpr int changes = 10'000;
// The remote tasks, the access token, the signed-in session and the pull all use this id, so the
// pull asks for the changes stored under it.
const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");

// The intervals between the frames the window shows while it is recording.
class FrameIntervals : public QObject {
public:
    // The clock starts before the connection is made, so every frame finds it running. Naming this
    // object as the context runs the handler in its thread and ends the connection with it.
    explicit FrameIntervals(QQuickWindow& window)
    {
        clock_.start();
        connect(&window, &QQuickWindow::frameSwapped, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            // A negative last_ means no frame has been seen yet, so the first one gives no
            // interval.
            if (recording_ && last_ >= 0) {
                milliseconds.push_back(double(now - last_) / 1e6);
            }
            // Updated even while not recording. With frames at 0, 16 and 32 ms and recording
            // switched on at 20, the frame at 32 still yields a full 16 ms interval.
            last_ = now;
        });
    }

    // Switching on discards the earlier intervals, so a caller that needs them must copy them
    // first. Switching off keeps them for reading.
    void record(bool on)
    {
        recording_ = on;
        if (on) {
            milliseconds.clear();
        }
    }

    std::vector<double> milliseconds;

private:
    QElapsedTimer clock_;
    qint64 last_ = -1;
    bool recording_ = false;
};

// The scrolling stops at the end of the text, so the script has to outlast both spells for the two
// rows to be comparable.
QString longScript()
{
    QStringList paragraphs;
    for (int n = 1; n <= 400; ++n) {
        paragraphs << QStringLiteral("第 %1 段：先说结论，再给一个例子，最后提醒观众下一步做什么。").arg(n);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

// Suspends instead of blocking, so frames go on during the wait. The timer lives in the coroutine
// until it fires.
QCoro::Task<> pause(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(duration);
    co_await qCoro(&timer, &QTimer::timeout);
}

// The later objects here use the earlier ones, so the order of declaration matters: destruction
// runs in reverse, and the pull goes before the client, session and database.
QCoro::Task<> pullEverything(const bench::ScratchFolder& folder, FakeCloud& cloud, std::shared_ptr<Clock> clock)
{
    AppDatabase database(folder.location(QStringLiteral("pull.sqlite")));
    LocalUserRepository users(database, *clock);
    UserSession session(users);
    co_await session.adoptCloudUser(LocalUser{userId, QStringLiteral("Ada"), QStringLiteral("A")});
    QNetworkAccessManager http;
    const QString token = cloud.issueAccessToken(userId);
    OstrelApiClient api(
        cloud.baseUrl(), http, clock, [token] { return std::optional(token); },
        []() -> QCoro::Task<bool> { co_return false; });
    SyncRemotes remotes(api);
    SyncPull pull(database, std::make_unique<HttpSyncFeedRemote>(api), createSyncKinds(remotes, clock), clock);
    // The work happens in the condition: pull is called until it returns an empty result, at least
    // once.
    while (!(co_await pull.pull(userId)).isEmpty()) {
    }
}

// Needs at least one interval, because the worst is read through the iterator from max_element. A
// median of 16 ms and a worst of 48 ms give a last column of 3.
void printRow(QTextStream& out, const QString& name, const std::vector<double>& intervals)
{
    const double median = bench::median(intervals);
    const double worst = *std::max_element(intervals.begin(), intervals.end());
    out << "| " << name << " | " << intervals.size() << " | " << bench::figure(median) << " | "
        << bench::figure(bench::percentile(intervals, 0.99)) << " | " << bench::figure(worst) << " | "
        << bench::figure(worst / median, 2) << " |\n";
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    auto clock = std::make_shared<SystemClock>();
    FakeCloud cloud(clock);
    // The cloud is filled before the panel starts, so making the tasks disturbs neither spell.
    for (int n = 0; n < changes; ++n) {
        TaskItem task;
        task.id = createUuidV7();
        task.userId = userId;
        task.title = QStringLiteral("Task %1").arg(n);
        task.scheduledDate = QDate(2026, 3, 1).addDays(n % 60);
        task.createdAt = clock->now();
        task.updatedAt = clock->now();
        cloud.resources().putRemote(userId, FakeCloudResources::task, taskCreateBody(task));
    }

    QQmlApplicationEngine panelEngine;
    MethodChannel host(TeleprompterWindowAppController::channelName, ChannelMessenger::of(panelEngine),
                       ChannelSide::host);
    const QVariantMap session{{"contentId", "c1"}, {"contentTitle", "长稿"}, {"scriptSnapshot", longScript()}};
    // Set before the panel's application starts, so a call it makes while starting already gets
    // the session with the script.
    host.setMethodCallHandler([session](const MethodCall&) -> QCoro::Task<QVariant> { co_return session; });
    corvadi::teleprompterWindowMain(panelEngine);
    auto* window = qobject_cast<QQuickWindow*>(panelEngine.rootObjects().constFirst());
    window->show();
    co_await pause(std::chrono::milliseconds(500));
    // Scrolling begins before the recorder exists, so the first spell has no frames from before
    // the start.
    window->property("app").value<TeleprompterWindowAppController*>()->page()->teleprompter()->start();

    FrameIntervals frames(*window);
    frames.record(true);
    co_await pause(std::chrono::seconds(3));
    // A copy, because the next record(true) clears the recorder's list.
    const std::vector<double> alone = frames.milliseconds;
    frames.record(true);
    QElapsedTimer pulling;
    pulling.start();
    // Opening the database and adopting the user happen inside this call, so both the pull's time
    // and its frames include them.
    co_await pullEverything(folder, cloud, clock);
    const double pullSeconds = double(pulling.elapsed()) / 1000;
    frames.record(false);

    QTextStream out(stdout);
    out << "### Teleprompter panel frames while " << changes << " remote changes are pulled (pull took "
        << bench::figure(pullSeconds) << " s)\n\n"
        << "| while | frames | median interval (ms) | 99th percentile (ms) | worst interval (ms) | worst / median |\n"
        << "|---|---|---|---|---|---|\n";
    printRow(out, QStringLiteral("scrolling alone"), alone);
    printRow(out, QStringLiteral("scrolling during the pull"), frames.milliseconds);
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the run helper starts the application, so the value is in the environment when Qt
    // reads it.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "16");
    return bench::runOnGuiEventLoop(argc, argv, measure);
}
