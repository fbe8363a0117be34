/*
 * Answers method calls about keychain items: the installed handler passes each call to handle,
 * which checks the arguments, awaits the backend and turns the outcome into a reply or a
 * ChannelError. Reads give the text or null, while writes and deletes share replyTo. The backend
 * is held by reference, so it must outlive the channel and the operations still running on it.
 */
#include "host/secret_store_channel.h"

#include "core/platform/channel_errors.h"
#include "host/keychain_backend.h"

#include <QPointer>

namespace {

const QString keyArgument = QStringLiteral("key");
const QString valueArgument = QStringLiteral("value");
const QString serviceArgument = QStringLiteral("service");

// errSecParam: the value could not be encoded.
constexpr int unencodableValue = -50;

bool isString(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

QString serviceOf(const QVariantMap& arguments)
{
    // A service of the wrong type is treated like a missing one, not refused: the number 5 gives
    // defaultService.
    const QVariant service = arguments.value(serviceArgument);
    if (isString(service) && !service.toString().isEmpty()) {
        return service.toString();
    }
    return SecretStoreChannel::defaultService;
}

// A QString may hold unpaired surrogates, which have no UTF-8 form: encoding replaces them.
bool isEncodable(const QString& value)
{
    // A lone surrogate such as U+D800 is lost in the UTF-8 form, so the round trip gives a
    // different string and the value is refused.
    return QString::fromUtf8(value.toUtf8()) == value;
}

QVariant replyTo(const KeychainStatus& status, const char* failureMessage)
{
    // Only the failed kind throws. An itemNotFound status falls through to the null reply, which
    // is what makes deleting a missing item succeed.
    if (status.kind == KeychainStatus::Kind::failed) {
        throw ChannelError(QStringLiteral("keychain_error"), QString::fromLatin1(failureMessage), status.code);
    }
    return {};
}

} // namespace

SecretStoreChannel::SecretStoreChannel(ChannelMessenger& messenger, KeychainBackend& keychain, QObject* parent)
    : QObject(parent), channel_(QStringLiteral("ostrel/secret_store"), messenger, ChannelSide::host), keychain_(keychain)
{
    // Guarded, so that a call reaching the handler after destruction is answered as not
    // implemented instead of using a dead object.
    QPointer<SecretStoreChannel> self(this);
    channel_.setMethodCallHandler([self](const MethodCall& call) -> QCoro::Task<QVariant> {
        if (!self) {
            throw ChannelNotImplemented(QStringLiteral("ostrel/secret_store"), call.method);
        }
        return self->handle(call);
    });
}

SecretStoreChannel::~SecretStoreChannel()
{
    channel_.setMethodCallHandler({});
}

QCoro::Task<QVariant> SecretStoreChannel::handle(MethodCall call)
{
    const QVariant key = call.arguments.value(keyArgument);
    if (!isString(key) || key.toString().isEmpty()) {
        throw ChannelError(QStringLiteral("invalid_arguments"), QStringLiteral("A non-empty key is required."));
    }
    const QString itemKey = key.toString();
    const QString service = serviceOf(call.arguments);
    // The steps after each wait below use only locals, not members. Keep it so, since the channel
    // may be gone by the time the backend answers.
    KeychainBackend& keychain = keychain_;
    if (call.method == QLatin1String("read")) {
        const std::optional<QString> secret = co_await keychain.read(service, itemKey);
        co_return secret ? QVariant(*secret) : QVariant();
    }
    if (call.method == QLatin1String("write")) {
        const QVariant value = call.arguments.value(valueArgument);
        if (!isString(value)) {
            throw ChannelError(QStringLiteral("invalid_arguments"), QStringLiteral("A value is required."));
        }
        if (!isEncodable(value.toString())) {
            // Reported in the same form as a keychain failure, with -50 as details, but the
            // backend is not called.
            co_return replyTo(KeychainStatus::failed(unencodableValue), "Unable to store the secret.");
        }
        const KeychainStatus status = co_await keychain.write(service, itemKey, value.toString());
        co_return replyTo(status, "Unable to store the secret.");
    }
    if (call.method == QLatin1String("delete")) {
        const KeychainStatus status = co_await keychain.remove(service, itemKey);
        co_return replyTo(status, "Unable to delete the secret.");
    }
    throw ChannelNotImplemented(QStringLiteral("ostrel/secret_store"), call.method);
}
