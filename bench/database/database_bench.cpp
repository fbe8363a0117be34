#include "database_bench.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

namespace bench {

DatabaseLocation ScratchFolder::location(const QString& fileName) const
{
    static int workers = 0;
    return {filePath(fileName), QStringLiteral("bench/%1").arg(++workers), filePath(QStringLiteral("tmp"))};
}

namespace {

template <typename Application>
int runOn(int argc, char* argv[], std::function<QCoro::Task<>()> measure)
{
    Application application(argc, argv);
    QTimer::singleShot(0, &application, [measure = std::move(measure)] {
        [](std::function<QCoro::Task<>()> run) -> QCoro::Task<> {
            int code = 0;
            try {
                co_await run();
            } catch (const std::exception& failure) {
                QTextStream(stderr) << "benchmark failed: " << failure.what() << '\n';
                code = 1;
            }
            QCoreApplication::exit(code);
        }(measure);
    });
    return QCoreApplication::exec();
}

} // namespace

int runOnEventLoop(int argc, char* argv[], std::function<QCoro::Task<>()> measure)
{
    return runOn<QCoreApplication>(argc, argv, std::move(measure));
}

int runOnGuiEventLoop(int argc, char* argv[], std::function<QCoro::Task<>()> measure)
{
    return runOn<QGuiApplication>(argc, argv, std::move(measure));
}

} // namespace bench
