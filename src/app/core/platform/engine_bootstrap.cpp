/*
 * Attaches the bootstrap to its engine as a child, which is how of() finds it again by type. The
 * theme is built on first read rather than in the constructor, because initialTheme() is pure
 * virtual and needs the subclass to be complete.
 */
#include "core/platform/engine_bootstrap.h"

#include "core/feedback/ostrel_notice.h"
#include "core/platform/clock.h"
#include "core/theme/active_theme.h"

#include <QJSEngine>
#include <QQmlEngine>

// clock_ is declared before notices_, so it is set when the queue receives it.
EngineBootstrap::EngineBootstrap(QQmlEngine& engine, std::shared_ptr<Clock> clock)
    : QObject(&engine), clock_(std::move(clock)), notices_(std::make_unique<NoticeQueue>(*clock_))
{
}

EngineBootstrap::~EngineBootstrap() = default;

EngineBootstrap& EngineBootstrap::of(QQmlEngine* engine)
{
    auto* bootstrap = engine->findChild<EngineBootstrap*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bootstrap) {
        qFatal("This engine was started without an entry point's bootstrap.");
    }
    return *bootstrap;
}

QQmlEngine& EngineBootstrap::engine() const
{
    return *static_cast<QQmlEngine*>(parent());
}

ActiveTheme& EngineBootstrap::activeTheme()
{
    if (!activeTheme_) {
        activeTheme_ = std::make_unique<ActiveTheme>(initialTheme());
        // The theme is stored before this call, so an override that reads activeTheme() gets this
        // one instead of recursing.
        followTheme(*activeTheme_);
    }
    return *activeTheme_;
}

void EngineBootstrap::followTheme(ActiveTheme&) {}

AppRouter& EngineBootstrap::router()
{
    // qFatal ends the program, so no reference has to be returned.
    qFatal("This engine routes no pages.");
}

void EngineBootstrap::keepCppOwnership(QObject* object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}
