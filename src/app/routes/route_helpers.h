#pragma once

#include "core/router/route_page.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class Clock;
class ServiceRegistry;
struct ContentImportServices;

// What several route factories share.
namespace route_helpers {

using Action = std::function<QCoro::Task<>()>;

QUrl qmlPage(const QString& path);

Action syncNow(ServiceRegistry& services);

// The paste import of the content pages: the shared parser, and creation through the one road from
// a draft to a content item.
ContentImportServices contentImportServices(ServiceRegistry& services, std::shared_ptr<Clock> clock);

} // namespace route_helpers
