/*
 * Checks the mapping between location strings and routes in both directions. One table feeds raw
 * locations to RouteTable::match and compares the route, path parameters, query, shell branch and
 * echoed location of the result. A second table sends an id through an AppRoutes builder, compares
 * the encoded location, and matches that location again to get the same id back. The last test
 * ties the numeric order of ShellBranch to the root locations.
 */
#include "core/router/app_routes.h"
#include "core/router/route_table.h"
#include "core/router/shell_branch.h"
#include "support/test_runner.h"

#include <QTest>

#include <functional>
#include <optional>

using RouteBuilder = std::function<QString(const QString&)>;
// QTest stores column values by meta type, so this declaration lets a builder function be a table
// column and be read back with QFETCH.
Q_DECLARE_METATYPE(RouteBuilder)
using OptionalBranch = std::optional<ShellBranch>;
Q_DECLARE_METATYPE(OptionalBranch)

class RouteTableTest : public QObject {
    Q_OBJECT

private slots:
    void locationsMatchInDeclarationOrder_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<AppRoute>("route");
        QTest::addColumn<QVariantMap>("parameters");
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<OptionalBranch>("branch");

        const QVariantMap none;
        // An empty optional stands for a location that belongs to no shell branch, which includes
        // every notFound row.
        const OptionalBranch outside;
        const OptionalBranch today(ShellBranch::Today);
        const OptionalBranch inbox(ShellBranch::Inbox);
        const OptionalBranch tasks(ShellBranch::Tasks);
        const OptionalBranch projects(ShellBranch::Projects);
        const OptionalBranch content(ShellBranch::Content);
        const OptionalBranch settings(ShellBranch::Settings);
        // Builds a map with one entry. The value is given in decoded form, so a row can expect
        // "x/record" where its location has x%2Frecord.
        const auto one = [](const char* name, const char* value) {
            return QVariantMap{{QString::fromLatin1(name), QString::fromUtf8(value)}};
        };
        QTest::newRow("login") << "/login" << AppRoute::login << none << none << outside;
        // The query has no part in choosing the route, and its value arrives decoded:
        // next=%2Fprojects is expected as "/projects".
        QTest::newRow("login with a query") << "/login?next=%2Fprojects" << AppRoute::login << none
                                            << one("next", "/projects") << outside;
        QTest::newRow("design preview") << "/design-preview" << AppRoute::designPreview << none << none << outside;
        // The path starts with /content, yet no branch is expected, while /content/c1 below
        // belongs to the content branch. The branch follows from the matched route, not from the
        // first segment.
        QTest::newRow("recording, outside the shell")
            << "/content/c1/record" << AppRoute::contentRecording << one("contentId", "c1") << none << outside;
        QTest::newRow("today") << "/today" << AppRoute::today << none << none << today;
        QTest::newRow("conversion before detail")
            << "/inbox/X/create" << AppRoute::inboxConversion << one("inboxId", "X") << none << inbox;
        QTest::newRow("inbox detail") << "/inbox/X" << AppRoute::inboxDetail << one("inboxId", "X") << none << inbox;
        QTest::newRow("tasks") << "/tasks" << AppRoute::tasks << none << none << tasks;
        QTest::newRow("project detail") << "/projects/p1" << AppRoute::projectDetail << one("projectId", "p1")
                                        << none << projects;
        // "ai-create" also has the shape of a content id, so the fixed route has to win over the
        // detail route. Otherwise the result would be contentDetail with contentId "ai-create".
        QTest::newRow("AI creation, never a content id")
            << "/content/ai-create" << AppRoute::aiCreation << none << none << content;
        QTest::newRow("content detail") << "/content/c1" << AppRoute::contentDetail << one("contentId", "c1")
                                        << none << content;
        QTest::newRow("settings at a section") << "/settings?section=ai" << AppRoute::settings << none
                                               << one("section", "ai") << settings;
        QTest::newRow("settings") << "/settings" << AppRoute::settings << none << none << settings;
        // The path has to be split into segments before it is decoded. Decoding first would give
        // /content/x/record, which is the location of the recording page for "x".
        QTest::newRow("encoded slash stays in its segment")
            << "/content/x%2Frecord" << AppRoute::contentDetail << one("contentId", "x/record") << none << content;
        // Once decoded, the ?, # and % are plain characters of the id and start neither a query
        // nor a fragment.
        QTest::newRow("encoded query and fragment characters")
            << "/inbox/a%3Fb%23c%25d" << AppRoute::inboxDetail << one("inboxId", "a?b#c%d") << none << inbox;
        QTest::newRow("unknown") << "/nowhere" << AppRoute::notFound << none << none << outside;
        // The trailing slash leaves an empty id. That matches neither the detail route nor the
        // /projects root.
        QTest::newRow("empty parameter") << "/projects/" << AppRoute::notFound << none << none << outside;
        QTest::newRow("too many segments") << "/projects/p1/x" << AppRoute::notFound << none << none << outside;
        // Without the leading slash even the name of a branch root is not found.
        QTest::newRow("relative") << "projects" << AppRoute::notFound << none << none << outside;
    }

    void locationsMatchInDeclarationOrder()
    {
        QFETCH(QString, location);
        QFETCH(AppRoute, route);
        QFETCH(QVariantMap, parameters);
        QFETCH(QVariantMap, query);
        QFETCH(OptionalBranch, branch);

        const RouteMatch match = RouteTable::match(location);
        QCOMPARE(match.route, route);
        QCOMPARE(match.parameters, parameters);
        QCOMPARE(match.query, query);
        QCOMPARE(match.branch, branch);
        // The location comes back exactly as it was passed in, with its query and escapes, also
        // when the route is notFound.
        QCOMPARE(match.location, location);
    }

    void idsBecomeOneEncodedSegment_data()
    {
        QTest::addColumn<RouteBuilder>("builder");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("location");
        QTest::addColumn<AppRoute>("route");
        QTest::addColumn<QString>("parameter");

        // Wrapping the functions in one std::function type lets rows with different builders share
        // a column.
        const RouteBuilder content = &AppRoutes::contentDetail;
        const RouteBuilder recording = &AppRoutes::contentRecording;
        const RouteBuilder inbox = &AppRoutes::inboxDetail;
        const RouteBuilder conversion = &AppRoutes::inboxConversion;
        const RouteBuilder project = &AppRoutes::projectDetail;
        const QString uuid = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
        QTest::newRow("recording of a plain id") << recording << "x" << "/content/x/record"
                                                 << AppRoute::contentRecording << "contentId";
        QTest::newRow("content detail of a UUID") << content << uuid << "/content/" + uuid << AppRoute::contentDetail
                                                  << "contentId";
        QTest::newRow("slash: the detail, not the recording page")
            << content << "x/record" << "/content/x%2Frecord" << AppRoute::contentDetail << "contentId";
        // Both ? and = are escaped, so an id that looks like a query stays inside its path
        // segment.
        QTest::newRow("question mark") << inbox << "a?section=ai" << "/inbox/a%3Fsection%3Dai"
                                       << AppRoute::inboxDetail << "inboxId";
        QTest::newRow("hash") << conversion << "a#b" << "/inbox/a%23b/create" << AppRoute::inboxConversion
                              << "inboxId";
        // This id already contains an escape. Its % is encoded again, so 100%25 becomes 100%2525,
        // and decoding once gives 100%25 back instead of 100%.
        QTest::newRow("percent") << project << "100%25" << "/projects/100%2525" << AppRoute::projectDetail
                                 << "projectId";
        QTest::newRow("local id") << project << "local-project-1741000000000000" << "/projects/local-project-1741000000000000"
                                  << AppRoute::projectDetail << "projectId";
    }

    void idsBecomeOneEncodedSegment()
    {
        QFETCH(RouteBuilder, builder);
        QFETCH(QString, id);
        QFETCH(QString, location);
        QFETCH(AppRoute, route);
        QFETCH(QString, parameter);

        // A failed QCOMPARE ends the row, so from here on location is known to equal the builder's
        // output and the match below completes the round trip.
        QCOMPARE(builder(id), location);
        const RouteMatch match = RouteTable::match(location);
        QCOMPARE(match.route, route);
        QCOMPARE(match.parameters.value(parameter).toString(), id);
    }

    void branchRootsInShellOrder()
    {
        const QStringList roots{"/today", "/inbox", "/tasks", "/projects", "/content", "/settings"};
        // The sizes are compared first because the loop turns list positions into enum values. A
        // branch added without a root in this list fails here.
        QCOMPARE(std::size_t(roots.size()), ShellBranches::count);
        for (qsizetype index = 0; index < roots.size(); ++index) {
            // The enum value is the position in the shell: index 3 is Projects and has to give
            // "/projects".
            const auto branch = ShellBranch(index);
            QCOMPARE(RouteTable::branchRootLocation(branch), roots.at(index));
            QCOMPARE(RouteTable::match(roots.at(index)).branch, OptionalBranch(branch));
            QVERIFY(RouteTable::match(roots.at(index)).isBranchRoot);
        }
        // The counterexample: a location deeper in a branch must not count as its root.
        QVERIFY(!RouteTable::match(QStringLiteral("/projects/p1")).isBranchRoot);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output is included after it.
CORVADI_TEST(RouteTableTest)
#include "route_table_test.moc"
