// Runs the problem report dialog's tests.
#include "common/app_fixture.h"
#include "common/test_classes.h"

int main(int argc, char** argv) { return RunIsolatedTests(argc, argv, RunRegisteredTests); }
