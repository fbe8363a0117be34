/*
 * Fixes the endpoint at construction and turns the user's actions into notices. Each public action
 * hands a private coroutine to runActionWithNotice: the string it returns is the notice, and a
 * separate text covers a failure.
 */
#include "features/integrations/presentation/ostrel_mcp_settings_section_controller.h"

#include "features/integrations/model/remote_mcp_environment.h"

#include <QUrl>

#include <optional>
#include <utility>

OstrelMcpSettingsSectionController::OstrelMcpSettingsSectionController(AppEnv env, OpenUrl openUrl, CopyText copyText,
                                                                       QObject* parent)
    : PageController(parent), openUrl_(std::move(openUrl)), copyText_(std::move(copyText))
{
    const std::optional<RemoteMcpEnvironment> environment = RemoteMcpEnvironment::forEnv(env);
    // An empty string stands for no endpoint, which is what hasEndpoint tests. It is not changed
    // afterwards, as the CONSTANT properties require.
    endpoint_ = environment ? environment->mcpEndpoint : QString();
}

void OstrelMcpSettingsSectionController::openChatGpt()
{
    runActionWithNotice(QStringLiteral("openChatGpt"), [this] { return open(); }, openFailedNotice);
}

QCoro::Task<QString> OstrelMcpSettingsSectionController::open()
{
    co_return openUrl_(QUrl(chatGptUrl)) ? QString() : refusedNotice;
}

void OstrelMcpSettingsSectionController::copyEndpoint()
{
    // Without this guard an empty text would replace the clipboard's content and be confirmed as
    // copied.
    if (!hasEndpoint()) {
        return;
    }
    runActionWithNotice(QStringLiteral("copyEndpoint"), [this] { return copy(); }, copyFailedNotice);
}

QCoro::Task<QString> OstrelMcpSettingsSectionController::copy()
{
    copyText_(endpoint_);
    co_return copiedNotice;
}
