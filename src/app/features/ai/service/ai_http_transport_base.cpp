/*
 * Supplies the fixed sentence for a failed connection, both as the exception's what() text and as
 * a QString.
 */
#include "features/ai/service/ai_http_transport_base.h"

namespace {

const char* const unreachableMessage = "无法连接 Provider，请检查网络或 Base URL。";

} // namespace

AiTransportException::AiTransportException() : std::runtime_error(unreachableMessage) {}

QString AiTransportException::message() const
{
    return QString::fromUtf8(unreachableMessage);
}
