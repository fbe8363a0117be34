/*
 * Seeds a test database with two user rows, signs the first one in and offers tests plain blocking
 * helpers. Database work goes through writeNow and readNow and session changes are awaited, so
 * their effect is in place when a helper returns.
 */
#include "two_user_database.h"

#include "core/database/sql_connection.h"
#include "features/auth/model/local_user.h"
#include "support/coroutine_runner.h"

TwoUserDatabase::TwoUserDatabase(const QString& firstUserId, const QString& secondUserId, Instant start)
    : clock(start)
{
    writeNow(*database, [firstUserId, secondUserId](SqlConnection& sql) {
        insertUser(sql, firstUserId);
        insertUser(sql, secondUserId);
    });
    signIn(firstUserId);
}

void TwoUserDatabase::signIn(const QString& id)
{
    // Only the id varies. The session stores the user in memory and not in the database, so rows
    // that refer to a user need one of the two ids inserted by the constructor.
    await(session.adoptCloudUser(LocalUser{id, QStringLiteral("Ada"), QStringLiteral("A")}));
}

void TwoUserDatabase::signOut()
{
    await(session.clear());
}

void TwoUserDatabase::execute(const QString& sql)
{
    writeNow(*database, [sql](SqlConnection& connection) { connection.execute(sql.toStdString()); });
}

QStringList TwoUserDatabase::rows(std::string_view query)
{
    return readNow(*database, [query](SqlConnection& sql) { return rowsAsText(sql, query); });
}
