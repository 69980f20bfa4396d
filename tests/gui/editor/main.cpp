// The source editor's tests: one QtTest class per file, run in turn.
#include "common/app_fixture.h"
#include "common/test_classes.h"

int main(int argc, char** argv) { return RunIsolatedTests(argc, argv, RunRegisteredTests); }
