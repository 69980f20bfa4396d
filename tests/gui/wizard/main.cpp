// Runs the tests of the new-project wizard, the project settings and the
// colour picker.
#include "common/app_fixture.h"
#include "common/test_classes.h"

int main(int argc, char** argv) { return RunIsolatedTests(argc, argv, RunRegisteredTests); }
