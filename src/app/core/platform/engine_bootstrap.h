#pragma once

#include <QObject>

#include <memory>

class ActiveTheme;
class AppRouter;
class Clock;
class NoticeQueue;
class QQmlEngine;
struct AppTheme;

// What an entry point attaches to the engine it runs in: the objects that engine's QML singletons
// hand out (its theme, its notice host and its router). It is a direct child of the engine, and
// singletons find it through their own engine, never through a process-wide static, so the main
// window's objects stay out of reach of any other engine.
class EngineBootstrap : public QObject {
    Q_OBJECT

public:
    EngineBootstrap(QQmlEngine& engine, std::shared_ptr<Clock> clock);
    ~EngineBootstrap() override;

    // The bootstrap of `engine`; an engine without one is a programming error.
    static EngineBootstrap& of(QQmlEngine* engine);

    // Created on first use, from the theme the engine starts with.
    ActiveTheme& activeTheme();
    NoticeQueue& notices() { return *notices_; }
    Clock& clock() { return *clock_; }
    // The engine's router; an engine without pages to route (the teleprompter's) has none, and
    // asking it is a programming error.
    virtual AppRouter& router();

    // Hands `object` to QML as a singleton instance that QML never deletes: the bootstrap owns it.
    template <typename T>
    static T* asQmlSingleton(T& object)
    {
        keepCppOwnership(&object);
        return &object;
    }

protected:
    QQmlEngine& engine() const;

    // The theme shown first. Called once, on the first read of the active theme.
    virtual const AppTheme& initialTheme() = 0;
    // Called once the active theme exists, so a subclass can make it follow its choices.
    virtual void followTheme(ActiveTheme& theme);

private:
    static void keepCppOwnership(QObject* object);

    std::shared_ptr<Clock> clock_;
    std::unique_ptr<NoticeQueue> notices_;
    std::unique_ptr<ActiveTheme> activeTheme_;
};
