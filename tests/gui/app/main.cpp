// The application object's tests: one QtTest class per file, run in turn in
// a run whose settings, desktop files and single-instance socket live in a
// folder of its own, never in the user's.
#include "common/app_fixture.h"
#include "common/test_classes.h"

int main(int argc, char** argv) { return RunIsolatedTests(argc, argv, RunRegisteredTests); }
