#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <stdexcept>
#include <utility>

// An answer of a provider: its status and its whole body as text.
struct AiHttpResponse {
    int statusCode = 0;
    QString body;
};

// Header names and values, sent in this order.
using AiHttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// The provider could not be reached, or the connection broke before the answer was complete. The
// text form is the fixed sentence the user sees; it never names the address.
class AiTransportException : public std::runtime_error {
public:
    AiTransportException();

    QString message() const;
};

// Connecting, or waiting for the status and headers, took longer than the transport's limit.
class AiTransportTimeout : public std::runtime_error {
public:
    AiTransportTimeout() : std::runtime_error("The provider did not answer in time.") {}
};

// The answer's body is not well-formed UTF-8.
class AiHttpFormatError : public std::runtime_error {
public:
    AiHttpFormatError() : std::runtime_error("The provider's answer is not UTF-8 text.") {}
};

// Sends one JSON request to a provider. Implementations keep nothing between calls.
class AiHttpTransport {
public:
    virtual ~AiHttpTransport() = default;

    // POSTs `body` as UTF-8 JSON text with `headers` and then the JSON content type, which replaces
    // any the caller set. Any status is an answer; redirects are never followed. Throws
    // AiTransportException, AiTransportTimeout or AiHttpFormatError.
    [[nodiscard]] virtual QCoro::Task<AiHttpResponse> postJson(QUrl url, Json body, AiHttpHeaders headers) = 0;
};
