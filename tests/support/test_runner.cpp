/*
 * Collects test classes as factories, then runs them in registration order within one application.
 * Names given to --only narrow the run, and the remaining arguments go to Qt Test for each class.
 * Failures are summed across classes into one exit code.
 */
#include "support/test_runner.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct RegisteredClass {
    QString name;
    std::function<QObject*()> make;
};

std::vector<RegisteredClass>& registeredClasses()
{
    // A function-local static is built on first use, so registering during static initialisation
    // works whatever the order of the source files.
    static std::vector<RegisteredClass> classes;
    return classes;
}

} // namespace

namespace test_runner {

bool registerClass(const char* name, std::function<QObject*()> make)
{
    registeredClasses().push_back({QString::fromLatin1(name), std::move(make)});
    return true;
}

int runAll(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments();
    QStringList only;
    const qsizetype onlyAt = arguments.indexOf(QStringLiteral("--only"));
    if (onlyAt >= 0 && onlyAt + 1 < arguments.size()) {
        only = arguments.at(onlyAt + 1).split(u',');
        // Qt Test does not know --only, so the option and its value are taken out.
        arguments.remove(onlyAt, 2);
    }
    int failures = 0;
    const std::vector<RegisteredClass>& all = registeredClasses();
    for (const QString& name : std::as_const(only)) {
        if (std::none_of(all.cbegin(), all.cend(), [&name](const RegisteredClass& each) { return each.name == name; })) {
            // A misspelt name would otherwise leave its tests out without a word.
            qCritical("--only names %s, which this executable does not hold", qPrintable(name));
            ++failures;
        }
    }
    for (const RegisteredClass& registered : all) {
        if (!only.isEmpty() && !only.contains(registered.name)) {
            continue;
        }
        // Each object is made just before its run and destroyed before the next.
        std::unique_ptr<QObject> testObject(registered.make());
        failures += QTest::qExec(testObject.get(), arguments);
    }
    // The count is reduced to 0 or 1, since an exit status of 256 can wrap to 0.
    return failures == 0 ? 0 : 1;
}

} // namespace test_runner
