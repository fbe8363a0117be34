#include "core/router/route_table.h"

#include "core/router/route_location.h"

#include <QStringList>

#include <array>

namespace {

struct Declaration {
    AppRoute route;
    QStringList pattern;
    std::optional<int> branch;
};

const std::array<Declaration, 14>& declarations()
{
    using namespace Qt::StringLiterals;
    static const std::array<Declaration, 14> table{{
        {AppRoute::login, {u"login"_s}, std::nullopt},
        {AppRoute::designPreview, {u"design-preview"_s}, std::nullopt},
        {AppRoute::contentRecording, {u"content"_s, u":contentId"_s, u"record"_s}, std::nullopt},
        {AppRoute::today, {u"today"_s}, 0},
        {AppRoute::inbox, {u"inbox"_s}, 1},
        {AppRoute::inboxConversion, {u"inbox"_s, u":inboxId"_s, u"create"_s}, 1},
        {AppRoute::inboxDetail, {u"inbox"_s, u":inboxId"_s}, 1},
        {AppRoute::tasks, {u"tasks"_s}, 2},
        {AppRoute::projects, {u"projects"_s}, 3},
        {AppRoute::projectDetail, {u"projects"_s, u":projectId"_s}, 3},
        {AppRoute::content, {u"content"_s}, 4},
        {AppRoute::aiCreation, {u"content"_s, u"ai-create"_s}, 4},
        {AppRoute::contentDetail, {u"content"_s, u":contentId"_s}, 4},
        {AppRoute::settings, {u"settings"_s}, 5},
    }};
    return table;
}

// The parameters of a pattern that matches the segments, or none.
std::optional<QVariantMap> parametersOf(const QStringList& pattern, const QStringList& segments)
{
    if (pattern.size() != segments.size()) {
        return std::nullopt;
    }
    QVariantMap parameters;
    for (qsizetype index = 0; index < pattern.size(); ++index) {
        const QString& expected = pattern.at(index);
        const QString& segment = segments.at(index);
        if (expected.startsWith(u':') && !segment.isEmpty()) {
            parameters.insert(expected.mid(1), segment);
        } else if (expected != segment) {
            return std::nullopt;
        }
    }
    return parameters;
}

} // namespace

namespace RouteTable {

RouteMatch match(const QString& location)
{
    RouteLocation parsed = RouteLocation::parse(location);
    for (const Declaration& declaration : declarations()) {
        std::optional<QVariantMap> parameters = parametersOf(declaration.pattern, parsed.segments);
        if (parameters) {
            return {declaration.route, location, std::move(*parameters), std::move(parsed.query), declaration.branch,
                    declaration.branch && declaration.pattern.size() == 1};
        }
    }
    return {AppRoute::notFound, location, {}, std::move(parsed.query), std::nullopt, false};
}

QString branchRootLocation(int branch)
{
    for (const Declaration& declaration : declarations()) {
        if (declaration.branch == branch && declaration.pattern.size() == 1) {
            return u'/' + declaration.pattern.constFirst();
        }
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace RouteTable
