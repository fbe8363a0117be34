/*
 * Holds the small pieces the route factories share: page addresses, the sync action and the
 * content import services.
 */
#include "routes/route_helpers.h"

#include "features/content/ingestion/presentation/content_import_host.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/content/model/content_draft.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "service_registry.h"

namespace route_helpers {

QUrl qmlPage(const QString& path)
{
    // Paths are relative to the app's QML resource root and take no leading slash.
    return QUrl(QStringLiteral("qrc:/Corvadi/") + path);
}

Action syncNow(ServiceRegistry& services)
{
    // The coordinator is looked up on each call, so making the action does not create it.
    return [&services] { return services.get<ContentSyncCoordinator>().syncNow(); };
}

ContentImportServices contentImportServices(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    // Unlike syncNow, this looks its services up at once, so call it while creating a controller,
    // not while building the route table.
    auto& ingestion = services.get<ContentIngestionService>();
    return {services.get<ContentImportParser>(),
            [&ingestion](ContentDraft draft) { return ingestion.createContentFromDraft(std::move(draft)); },
            std::move(clock)};
}

} // namespace route_helpers
