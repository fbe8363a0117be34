#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace AppRoutePages {
Q_NAMESPACE
QML_NAMED_ELEMENT(AppRoute)

// Every page the router can show. `shell` is the frame of the six branches; `notFound` is the
// router's own page for a location that matches no route.
enum class AppRoute {
    notFound,
    login,
    designPreview,
    contentRecording,
    shell,
    today,
    inbox,
    inboxConversion,
    inboxDetail,
    tasks,
    projects,
    projectDetail,
    content,
    aiCreation,
    contentDetail,
    settings,
};
Q_ENUM_NS(AppRoute)

} // namespace AppRoutePages

using AppRoutePages::AppRoute;
