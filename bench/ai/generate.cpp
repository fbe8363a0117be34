// What one generation costs the app: `generate` against the loopback fake provider, which answers at
// once, 200 calls in a row after a warm-up. Each call builds the request, opens a client and a
// connection of its own, sends, waits, decodes and reads the answer. The fake runs on the same
// thread, so its handling of the request is counted too: the figures are an upper bound.
#include "core/platform/clock.h"
#include "database/database_bench.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/ai/service/ai_content_provider.h"
#include "features/ai/service/ai_http_transport_io.h"
#include "support/fake_ai_provider.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QList>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

constexpr int calls = 200;
constexpr int warmUps = 20;

AiProviderConfig benchConfig(const QString& origin)
{
    AiProviderConfig config;
    config.id = QStringLiteral("ai-provider-1");
    config.userId = QStringLiteral("user-1");
    config.providerName = QStringLiteral("Qwen");
    config.baseUrl = origin + QStringLiteral("/v1");
    config.model = QStringLiteral("qwen-plus");
    return config;
}

QList<AiProviderMessage> benchMessages()
{
    return {{QStringLiteral("system"), QStringLiteral("你是一名短视频编辑，只输出 JSON 对象。")},
            {QStringLiteral("user"), QStringLiteral("主题：手冲咖啡入门。平台：抖音、小红书。")}};
}

QCoro::Task<> measure()
{
    auto clock = std::make_shared<SystemClock>();
    FakeAiProvider provider(clock);
    const QString answer = QStringLiteral(R"({"title":"手冲咖啡入门","script":"%1"})").arg(QString(600, u'字'));
    OpenAiCompatibleContentProvider client(createAiHttpTransport(clock));
    const AiProviderConfig config = benchConfig(provider.origin());
    const QList<AiProviderMessage> messages = benchMessages();

    std::vector<double> milliseconds;
    milliseconds.reserve(calls);
    QElapsedTimer timer;
    for (int call = 0; call < warmUps + calls; ++call) {
        provider.script(FakeAiProvider::completion(answer));
        timer.start();
        co_await client.generate(QStringLiteral("sk-bench-0000"), config, messages);
        if (call >= warmUps) {
            milliseconds.push_back(bench::millisecondsSince(timer));
        }
    }

    QTextStream out(stdout);
    out << "### One generation against the loopback fake provider (answers at once)\n\n"
        << "| calls | median (ms) | 90th percentile (ms) | 99th percentile (ms) |\n"
        << "|---|---|---|---|\n"
        << "| " << calls << " | " << bench::figure(bench::median(milliseconds), 3) << " | "
        << bench::figure(bench::percentile(milliseconds, 0.9), 3) << " | "
        << bench::figure(bench::percentile(milliseconds, 0.99), 3) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
