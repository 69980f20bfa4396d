// The main frame's tests: one QtTest class per file, run in turn.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "frame_tests.h"

std::vector<FrameTestFactory>& FrameTestClasses() {
  static std::vector<FrameTestFactory> classes;
  return classes;
}

int main(int argc, char** argv) {
  // Settings, desktop files and the single-instance socket of this run live
  // in a folder of its own, never in the user's.
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  IsolateTestRun(home);
  QApplication app(argc, argv);
  // Closing the frame in a test must not end the run.
  QApplication::setQuitOnLastWindowClosed(false);
  int status = 0;
  for (auto& make : FrameTestClasses()) {
    std::unique_ptr<QObject> test = make();
    status |= QTest::qExec(test.get(), argc, argv);
  }
  return status;
}
