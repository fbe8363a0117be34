#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/ai/service/ai_content_provider.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

// The chat provider as the creation service sees it: it records what it was asked, answers with
// `answer` or throws `failure`, and while `holding` waits for `release`.
class ScriptedAiProvider final : public QObject, public AiContentProvider {
    Q_OBJECT

public:
    explicit ScriptedAiProvider(QString answer) : answer(std::move(answer)) {}

    QCoro::Task<AiContentGenerationResult> generate(QString apiKey, AiProviderConfig config,
                                                    QList<AiProviderMessage> messages) override
    {
        keys.append(apiKey);
        configs.append(config);
        askedMessages.append(messages);
        if (holding) {
            co_await qCoro(this, &ScriptedAiProvider::released);
        }
        if (failure) {
            throw *failure;
        }
        co_return AiContentGenerationResult{.content = answer, .providerName = config.providerName, .model = config.model};
    }

    QCoro::Task<AiConnectionTestResult> testConnection(QString, AiProviderConfig) override
    {
        co_return AiConnectionTestResult{};
    }

    void release() { emit released(); }

    QString answer;
    bool holding = false;
    std::optional<AiProviderException> failure;
    // One entry per generation asked for, in order.
    QList<QString> keys;
    QList<AiProviderConfig> configs;
    QList<QList<AiProviderMessage>> askedMessages;

signals:
    void released();
};
