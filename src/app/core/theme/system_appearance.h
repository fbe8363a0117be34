#pragma once

#include <QObject>

// Whether the operating system currently shows a dark appearance. Qt 6.4 has no colour-scheme
// query, so the platform palette's window colour decides: a dark window background means dark.
class SystemAppearance : public QObject {
    Q_OBJECT

public:
    explicit SystemAppearance(QObject* parent = nullptr);

    bool isDark() const { return dark_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool paletteIsDark();

    bool dark_;
};
