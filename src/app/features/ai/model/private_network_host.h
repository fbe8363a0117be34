#pragma once

#include <QString>

namespace private_network_host {

// True when `host` stays on this computer or a private network: "localhost", 127.0.0.0/8, ::1,
// 10/8, 172.16/12, 192.168/16 and fc00::/7. Only such a host may receive an API key over plain
// http. `host` as QUrl::host() gives it (IPv6 without brackets); a name is never resolved, so
// "10.example.com" is not private.
bool isLoopbackOrPrivate(const QString& host);

} // namespace private_network_host
