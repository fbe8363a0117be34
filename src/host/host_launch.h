#pragma once

#include "host/main_engine_window.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class DeepLinkSource;

// The host's start: the platform's source of deep links, then the main window. On Linux a launch
// whose argument is one of the app's links first offers it to the running instance and, when that
// one takes it, quits without opening a window; otherwise it becomes the running instance and
// hands its own link to the app once the window is up. On macOS the system routes links to the
// scheme handler instead.
class HostLaunch : public QObject {
    Q_OBJECT

public:
    // `handoffServerName` is the local socket of the running instance (Linux only).
    explicit HostLaunch(MainEngineWindow::EntryPoint entryPoint, QString handoffServerName = defaultHandoffName(),
                        QObject* parent = nullptr);
    ~HostLaunch() override;

    // The first argument that is one of the app's links.
    static std::optional<QUrl> linkArgument(const QStringList& arguments);

    static QString defaultHandoffName();

    // Emits `finished` when the link went to another instance (0) or no window opened (1).
    [[nodiscard]] QCoro::Task<> run(QStringList arguments);

    // The window, once the launch has opened it.
    MainEngineWindow* mainWindow() const { return mainWindow_.get(); }

signals:
    // The process should end with `exitCode`.
    void finished(int exitCode);

private:
    MainEngineWindow::EntryPoint entryPoint_;
    QString handoffServerName_;
    std::unique_ptr<DeepLinkSource> deepLinks_;
    std::unique_ptr<MainEngineWindow> mainWindow_;
};
