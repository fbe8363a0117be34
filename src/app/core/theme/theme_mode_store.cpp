/*
 * Keeps the choice either in a small text file or in memory, behind the same coroutine interface.
 * The file version does its work without suspending, and what it throws surfaces when the task is
 * awaited.
 */
#include "core/theme/theme_mode_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <stdexcept>

ApplicationSupportThemeModeStore::ApplicationSupportThemeModeStore(QString applicationSupportDirectory)
    : directory_(std::move(applicationSupportDirectory))
{
}

QString ApplicationSupportThemeModeStore::filePath() const
{
    return QDir(directory_).filePath(fileName);
}

QCoro::Task<std::optional<ThemePreference>> ApplicationSupportThemeModeStore::read()
{
    QFile file(filePath());
    // Absence is a normal first-run state and gives no value; a file that exists but cannot be
    // opened is an error.
    if (!file.exists()) {
        co_return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("theme file is not readable");
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    // Decoding replaces bad bytes instead of stopping, so the error flag has to be checked
    // afterwards.
    if (decoder.hasError()) {
        throw std::runtime_error("theme file is not UTF-8 text");
    }
    const QString word = text.trimmed();
    if (word.isEmpty()) {
        co_return std::nullopt;
    }
    co_return fromStorage<ThemePreference>(word);
}

QCoro::Task<> ApplicationSupportThemeModeStore::write(ThemePreference preference)
{
    // mkpath also succeeds when the directory already exists.
    if (!QDir().mkpath(directory_)) {
        throw std::runtime_error("application support directory cannot be created");
    }
    // Written aside and renamed, so a crash never leaves a half-written file.
    QSaveFile file(filePath());
    // The steps stop at the first failure. Without a successful commit the previous file stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(toStorage(preference).toUtf8()) < 0 || !file.commit()) {
        throw std::runtime_error("theme file cannot be written");
    }
    co_return;
}

QCoro::Task<std::optional<ThemePreference>> MemoryThemeModeStore::read()
{
    co_return preference_;
}

QCoro::Task<> MemoryThemeModeStore::write(ThemePreference preference)
{
    preference_ = preference;
    co_return;
}
