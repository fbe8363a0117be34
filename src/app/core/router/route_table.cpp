/*
 * Resolves a location by trying the declared patterns from first to last against its decoded
 * segments, and takes the first that fits. The same declarations answer the reverse question,
 * which location opens a branch, so both directions stay in step when a row changes.
 */
#include "core/router/route_table.h"

#include "core/router/route_location.h"

#include <QStringList>

#include <array>

namespace {

// One row of the table. A pattern part starting with ":" is a parameter named by the rest; other
// parts must equal their segment exactly. Without a branch the page fills the window.
struct Declaration {
    AppRoute route;
    QStringList pattern;
    std::optional<ShellBranch> branch;
};

const std::array<Declaration, 14>& declarations()
{
    using namespace Qt::StringLiterals;
    // The array size must equal the number of rows: a spare row would have an empty pattern, which
    // matches a location without segments, such as "inbox".
    static const std::array<Declaration, 14> table{{
        {AppRoute::login, {u"login"_s}, std::nullopt},
        {AppRoute::designPreview, {u"design-preview"_s}, std::nullopt},
        {AppRoute::contentRecording, {u"content"_s, u":contentId"_s, u"record"_s}, std::nullopt},
        {AppRoute::today, {u"today"_s}, ShellBranch::Today},
        {AppRoute::inbox, {u"inbox"_s}, ShellBranch::Inbox},
        {AppRoute::inboxConversion, {u"inbox"_s, u":inboxId"_s, u"create"_s}, ShellBranch::Inbox},
        {AppRoute::inboxDetail, {u"inbox"_s, u":inboxId"_s}, ShellBranch::Inbox},
        {AppRoute::tasks, {u"tasks"_s}, ShellBranch::Tasks},
        {AppRoute::projects, {u"projects"_s}, ShellBranch::Projects},
        {AppRoute::projectDetail, {u"projects"_s, u":projectId"_s}, ShellBranch::Projects},
        {AppRoute::content, {u"content"_s}, ShellBranch::Content},
        {AppRoute::aiCreation, {u"content"_s, u"ai-create"_s}, ShellBranch::Content},
        {AppRoute::contentDetail, {u"content"_s, u":contentId"_s}, ShellBranch::Content},
        {AppRoute::settings, {u"settings"_s}, ShellBranch::Settings},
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
        // An empty segment falls through to the comparison below, where ":contentId" differs from
        // it, so the pattern fails.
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
    // "/content/7/record" passes over the one-part patterns and fits contentRecording with
    // contentId "7". "/content/ai-create" fits aiCreation before contentDetail could take
    // "ai-create" as an id.
    for (const Declaration& declaration : declarations()) {
        std::optional<QVariantMap> parameters = parametersOf(declaration.pattern, parsed.segments);
        if (parameters) {
            return {declaration.route, location, std::move(*parameters), std::move(parsed.query), declaration.branch,
                    declaration.branch && declaration.pattern.size() == 1};
        }
    }
    return {AppRoute::notFound, location, {}, std::move(parsed.query), std::nullopt, false};
}

QString branchRootLocation(ShellBranch branch)
{
    // Each branch needs a row with a one-part pattern, or the loop runs out into Q_UNREACHABLE.
    // Rows without a branch never compare equal to one, so "/login" is passed over.
    for (const Declaration& declaration : declarations()) {
        if (declaration.branch == branch && declaration.pattern.size() == 1) {
            return u'/' + declaration.pattern.constFirst();
        }
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace RouteTable
