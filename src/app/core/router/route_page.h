#pragma once

#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class PageController;
class RouteEntry;

// How one route is shown: the page's QML document, the controller made for each visit of the
// route (none for pages without one; the page gets it as `controller`) and any further initial
// properties of the page, read from the entry once its controller exists.
struct RoutePage {
    using ControllerFactory = std::function<std::unique_ptr<PageController>(RouteEntry& entry)>;
    using Properties = std::function<QVariantMap(const RouteEntry& entry)>;

    QUrl source;
    ControllerFactory createController;
    Properties properties;
};
