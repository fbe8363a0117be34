/*
 * Hooks Qt's message handler to copy each message, prefixed with its category, into a list before
 * passing it on.
 */
#include "support/log_capture.h"

#include <QLoggingCategory>

namespace {

// Static because a Qt message handler is a plain function without an object, so only one capture
// may live at a time.
QStringList* captured = nullptr;
QtMessageHandler previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    captured->append(QString::fromLatin1(context.category ? context.category : "default") + u' ' + message);
    previous(type, context, message);
}

} // namespace

LogCapture::LogCapture()
{
    captured = new QStringList;
    QLoggingCategory::setFilterRules(QStringLiteral("corvadi.*.debug=true"));
    previous = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    // Restored before the list is deleted, as the handler writes to it.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    delete captured;
    captured = nullptr;
}

const QStringList& LogCapture::messages() const
{
    return *captured;
}

QStringList LogCapture::containing(const QStringList& needles) const
{
    QStringList found;
    for (const QString& message : *captured) {
        for (const QString& needle : needles) {
            // An empty needle would match every message, so it is skipped; the break lists a
            // message once even if several needles match.
            if (!needle.isEmpty() && message.contains(needle)) {
                found.append(message);
                break;
            }
        }
    }
    return found;
}
