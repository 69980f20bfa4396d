// The source editor's tests: one QtTest class per file, run in turn.
#include <QApplication>
#include <QtTest>

#include "editor_tests.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  for (auto& make : EditorTestClasses()) {
    std::unique_ptr<QObject> test = make();
    status |= QTest::qExec(test.get(), argc, argv);
  }
  return status;
}
