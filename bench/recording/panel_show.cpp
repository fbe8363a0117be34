// The floating panel's show: from the main engine's "open" to the panel's first frame, over 20
// opens, each after a close and so each on a new engine running the panel's application. The
// geometry lives in memory, so no settings file is touched.
#include "core/platform/method_channel.h"
#include "core/utils/completer.h"
#include "database/database_bench.h"
#include "host/panel_geometry_store.h"
#include "host/teleprompter_panel_controller.h"
#include "main.h"
#include "support/statistics.h"

#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>
#include <QTextStream>

#include <vector>

namespace {

constexpr int opens = 20;

class MemoryGeometryStore final : public PanelGeometryStore {
public:
    QVariant read() const override { return saved_; }
    void write(const QVariantMap& geometry) override { saved_ = geometry; }

private:
    QVariant saved_;
};

QCoro::Task<> measure()
{
    ChannelMessenger mainMessenger;
    MemoryGeometryStore geometry;
    QElapsedTimer timer;
    // Each open's first frame: watched from the moment the panel's window exists.
    std::shared_ptr<Completer<double>> firstFrame;
    const auto startPanel = [&timer, &firstFrame](QQmlApplicationEngine& engine) {
        corvadi::teleprompterWindowMain(engine);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&timer, frame = firstFrame] {
            frame->complete(double(timer.nsecsElapsed()) / 1e6);
        });
    };
    TeleprompterPanelController controller(mainMessenger, geometry, startPanel);
    MethodChannel main(TeleprompterPanelController::channelName, mainMessenger);
    main.setMethodCallHandler([](const MethodCall&) -> QCoro::Task<QVariant> { co_return QVariant(); });
    const QVariantMap session{{"contentId", "c1"}, {"contentTitle", "第一期"}, {"scriptSnapshot", "第一句。\n第二句。"}};

    std::vector<double> milliseconds;
    for (int open = 0; open < opens; ++open) {
        firstFrame = std::make_shared<Completer<double>>();
        timer.start();
        co_await main.invokeMethod(QStringLiteral("open"), session);
        milliseconds.push_back(co_await firstFrame->wait());
        QPointer<QQmlApplicationEngine> engine = &controller.panel()->engine();
        co_await main.invokeMethod(QStringLiteral("close"));
        while (engine) {
            co_await qCoro(engine.data(), &QObject::destroyed);
        }
    }

    QTextStream out(stdout);
    out << "### Floating teleprompter: open request to the panel's first frame, each on a new engine\n\n"
        << "| opens | median (ms) | fastest (ms) | slowest (ms) |\n|---|---|---|---|\n"
        << "| " << opens << " | " << bench::figure(bench::median(milliseconds)) << " | "
        << bench::figure(*std::min_element(milliseconds.begin(), milliseconds.end())) << " | "
        << bench::figure(*std::max_element(milliseconds.begin(), milliseconds.end())) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnGuiEventLoop(argc, argv, measure);
}
