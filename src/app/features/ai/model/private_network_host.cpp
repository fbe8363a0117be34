/*
 * Decides from a host's text alone whether it is local: first the name localhost, then a literal
 * IP address against fixed subnets.
 */
#include "features/ai/model/private_network_host.h"

#include <QHostAddress>
#include <QLatin1String>
#include <QPair>

#include <algorithm>
#include <array>

namespace private_network_host {

bool isLoopbackOrPrivate(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    QHostAddress address;
    if (!address.setAddress(host)) {
        return false;
    }
    static const std::array ranges{
        QHostAddress::parseSubnet(QStringLiteral("127.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("::1/128")),
        QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
        QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
        QHostAddress::parseSubnet(QStringLiteral("fc00::/7")),
    };
    return std::any_of(ranges.cbegin(), ranges.cend(),
                       [&address](const QPair<QHostAddress, int>& range) { return address.isInSubnet(range); });
}

} // namespace private_network_host
