// Runs the test classes of the workspace window, its trees and the file and
// folder dialogs.
#include "common/app_fixture.h"
#include "common/test_classes.h"

int main(int argc, char** argv) { return RunIsolatedTests(argc, argv, RunRegisteredTests); }
