/*
 * Holds the fixed records of the remote MCP server and picks one by build environment. They are
 * built during static initialization, so initializers of globals in other source files must not
 * rely on them.
 */
#include "features/integrations/model/remote_mcp_environment.h"

const RemoteMcpEnvironment RemoteMcpEnvironment::preview{
    QStringLiteral("Preview"),
    QStringLiteral("https://mcp.preview.corvadi.app/mcp"),
    QStringLiteral("https://mcp.preview.corvadi.app/"),
    QStringLiteral("QhTzvWkPnLrMxaBcYdEfGsJuNoViKwRt"),
};

const RemoteMcpEnvironment RemoteMcpEnvironment::production{
    QStringLiteral("Production"),
    QStringLiteral("https://mcp.corvadi.app/mcp"),
    QStringLiteral("https://mcp.corvadi.app/"),
    QStringLiteral("ZmXnCbVqLaKsJdHfGpTrWyEuIoPlMkNj"),
};

std::optional<RemoteMcpEnvironment> RemoteMcpEnvironment::forEnv(AppEnv env)
{
    switch (env) {
    case AppEnv::production:
        return production;
    case AppEnv::preview:
        return preview;
    case AppEnv::unconfigured:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators. Without a default label, the compiler can
    // warn about an environment the switch does not handle.
    return std::nullopt;
}
