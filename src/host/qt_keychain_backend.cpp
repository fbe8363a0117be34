/*
 * Turns each keychain operation into one QtKeychain job: prepare configures it, run starts it and
 * suspends until it has finished, and the caller then takes the data or the error from it. The job
 * is owned by the calling coroutine's frame, so it outlasts the wait. Reads fold every failure
 * into no value, while writes and deletes pass theirs through statusOf.
 */
#include "host/qt_keychain_backend.h"

#include <QCoro/QCoroSignal>
#include <QStringDecoder>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

template <typename Job>
std::unique_ptr<Job> prepare(const QString& service, const QString& key)
{
    auto job = std::make_unique<Job>(service);
    // The unique_ptr owns the job; left on, auto-deletion would free it a second time and could do
    // so before its error and data are read.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<QKeychain::Error> run(QKeychain::Job& job)
{
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return job.error();
}

KeychainStatus statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return KeychainStatus::done();
    // Kept apart from failure so that a caller can accept the deletion of a missing item.
    case QKeychain::EntryNotFound:
        return KeychainStatus::itemNotFound(int(error));
    default:
        return KeychainStatus::failed(int(error));
    }
}

} // namespace

QCoro::Task<std::optional<QString>> QtKeychainBackend::read(QString service, QString key)
{
    const auto job = prepare<QKeychain::ReadPasswordJob>(service, key);
    const QKeychain::Error error = co_await run(*job);
    if (error != QKeychain::NoError) {
        co_return std::nullopt;
    }
    // Bytes that are not valid UTF-8 give no value rather than text with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(job->binaryData());
    if (decoder.hasError()) {
        co_return std::nullopt;
    }
    co_return text;
}

QCoro::Task<KeychainStatus> QtKeychainBackend::write(QString service, QString key, QString value)
{
    const auto job = prepare<QKeychain::WritePasswordJob>(service, key);
    job->setTextData(value);
    const QKeychain::Error error = co_await run(*job);
    co_return statusOf(error);
}

QCoro::Task<KeychainStatus> QtKeychainBackend::remove(QString service, QString key)
{
    const auto job = prepare<QKeychain::DeletePasswordJob>(service, key);
    const QKeychain::Error error = co_await run(*job);
    co_return statusOf(error);
}
