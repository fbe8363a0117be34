#pragma once

#include "core/theme/theme_preference.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The device's last appearance choice, used while nobody is signed in.
class ThemeModeStore {
public:
    virtual ~ThemeModeStore() = default;

    [[nodiscard]] virtual QCoro::Task<std::optional<ThemePreference>> read() = 0;
    [[nodiscard]] virtual QCoro::Task<> write(ThemePreference preference) = 0;
};

// "ostrel_theme_mode.txt" directly in the application support directory: one word, "system",
// "light" or "dark", without a line break. Reading an absent or blank file gives none; any other
// word gives system. Failures surface as exceptions for the caller to ignore.
class ApplicationSupportThemeModeStore final : public ThemeModeStore {
public:
    static inline const QString fileName = QStringLiteral("ostrel_theme_mode.txt");

    explicit ApplicationSupportThemeModeStore(QString applicationSupportDirectory);

    QCoro::Task<std::optional<ThemePreference>> read() override;
    QCoro::Task<> write(ThemePreference preference) override;

private:
    QString filePath() const;

    QString directory_;
};

// One preference in memory, none at first.
class MemoryThemeModeStore final : public ThemeModeStore {
public:
    QCoro::Task<std::optional<ThemePreference>> read() override;
    QCoro::Task<> write(ThemePreference preference) override;

private:
    std::optional<ThemePreference> preference_;
};
