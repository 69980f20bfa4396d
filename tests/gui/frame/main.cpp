// The main frame's tests: one QtTest class per file, run in turn.
#include <QtTest>

#include "frame_tests.h"

std::vector<FrameTestFactory>& FrameTestClasses() {
  static std::vector<FrameTestFactory> classes;
  return classes;
}

int main(int argc, char** argv) {
  return RunIsolatedTests(argc, argv, [](int count, char** args) {
    int status = 0;
    for (auto& make : FrameTestClasses()) {
      std::unique_ptr<QObject> test = make();
      status |= QTest::qExec(test.get(), count, args);
    }
    return status;
  });
}
