#pragma once

#include "core/config/app_endpoints.h"

#include <QString>

#include <optional>

// The remote MCP server of one environment, through which outside AI assistants reach the user's
// library; the app itself never calls it. Only `mcpEndpoint` is read.
struct RemoteMcpEnvironment {
    QString label;
    // https, ending in "/mcp".
    QString mcpEndpoint;
    // The same server at "/".
    QString baseUrl;
    QString opaqueId;

    static const RemoteMcpEnvironment preview;
    static const RemoteMcpEnvironment production;

    // The record of the build's environment, whether or not its endpoints are configured; none for
    // an unconfigured build.
    static std::optional<RemoteMcpEnvironment> forEnv(AppEnv env);
};
