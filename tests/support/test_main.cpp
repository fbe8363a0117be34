/*
 * Hands the command line to the runner and returns its exit code.
 */
#include "support/test_runner.h"

int main(int argc, char* argv[])
{
    return test_runner::runAll(argc, argv);
}
