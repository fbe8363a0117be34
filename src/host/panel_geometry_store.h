#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QSettings;

// Where the panel's geometry lives between runs: one map value, written whole each time, so its
// numbers and booleans come back as numbers and booleans.
class PanelGeometryStore {
public:
    virtual ~PanelGeometryStore() = default;

    // The stored value as it was written; invalid when nothing is stored.
    virtual QVariant read() const = 0;
    virtual void write(const QVariantMap& geometry) = 0;
};

// The map under "ostrel.teleprompterWindow" of a settings file: the user's Corvadi settings unless
// another file is given.
class SettingsPanelGeometryStore final : public PanelGeometryStore {
public:
    static inline const QString key = QStringLiteral("ostrel.teleprompterWindow");

    SettingsPanelGeometryStore();
    explicit SettingsPanelGeometryStore(const QString& filePath);
    ~SettingsPanelGeometryStore() override;

    QVariant read() const override;
    void write(const QVariantMap& geometry) override;

private:
    std::unique_ptr<QSettings> settings_;
};
