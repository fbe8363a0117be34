#pragma once

#include <QObject>

#include <functional>

// Runs several Qt Test classes from one executable. Each test file registers its class with
// CORVADI_TEST(Class); `--only A,B` runs just those classes (the time-zone runs use it), and the
// remaining arguments go to every class as usual.
namespace test_runner {

bool registerClass(const char* name, std::function<QObject*()> make);
int runAll(int argc, char* argv[]);

} // namespace test_runner

#define CORVADI_TEST(Class)                                                                        \
    namespace {                                                                                    \
    const bool registered##Class = test_runner::registerClass(#Class, [] { return new Class; });   \
    }
