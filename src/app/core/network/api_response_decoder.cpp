#include "core/network/api_response_decoder.h"

#include <QCoro/QCoroThread>
#include <QThread>

#include <exception>
#include <memory>
#include <optional>

namespace api_response {

Json decodeJson(const QString& text)
{
    return json::parse(text);
}

QCoro::Task<Json> decodeResponse(QString text, Decoder decode)
{
    if (text.size() <= inPlaceLimit) {
        co_return decode(text);
    }
    // Not QtConcurrent: it would wrap the decoder's exception and lose its type.
    struct Outcome {
        std::optional<Json> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    QThread* worker = QThread::create([outcome, text = std::move(text), decode = std::move(decode)] {
        try {
            outcome->value = decode(text);
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    worker->start();
    co_await qCoro(worker).waitForFinished();
    // Deferred, so the thread has surely left its run function when the object goes.
    worker->deleteLater();
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    co_return std::move(*outcome->value);
}

} // namespace api_response
