/*
 * Builds a profile whose paths all lie under one temporary directory, which is deleted along with
 * the profile, so the profile must outlive whatever uses its environment.
 */
#include "support/test_environment.h"

#include <QDir>

Instant TestProfile::defaultStart()
{
    return instant::fromDateTime(QDateTime(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC));
}

TestProfile::TestProfile()
    : clock_(std::make_shared<FakeClock>(defaultStart()))
    , endpoints_(AppEndpoints::resolve({}))
{
    const QDir root(directory_.path());
    paths_ = {root.filePath(QStringLiteral("documents")), root.filePath(QStringLiteral("support")),
              root.filePath(QStringLiteral("tmp"))};
}

AppEnvironment TestProfile::environment() const
{
    // The directory's path is unique, which keeps profiles apart here too.
    return {paths_, clock_, endpoints_, QStringLiteral("corvadi/test/") + directory_.path()};
}
