/*
 * Holds the test factories that static RegisterTest objects add, and runs each class in turn,
 * OR-ing together every qExec status.
 */
#include "common/test_classes.h"

#include <QtTest>

std::vector<TestFactory>& TestClasses() {
  static std::vector<TestFactory> classes;
  return classes;
}

int RunRegisteredTests(int argc, char** argv) {
  int status = 0;
  for (const TestFactory& make : TestClasses()) {
    std::unique_ptr<QObject> test = make();
    status |= QTest::qExec(test.get(), argc, argv);
  }
  return status;
}
