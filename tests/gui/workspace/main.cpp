// Runs every test class of the workspace window, its trees and the file and
// folder dialogs.
#include <QApplication>
#include <QtTest>

int RunWorkspaceWindowTest(int argc, char** argv);
int RunFileViewTest(int argc, char** argv);
int RunClassViewTest(int argc, char** argv);
int RunDatabaseViewTest(int argc, char** argv);
int RunFileDialogsTest(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failed = 0;
  for (auto run :
       {RunWorkspaceWindowTest, RunFileViewTest, RunClassViewTest, RunDatabaseViewTest, RunFileDialogsTest})
    failed += run(argc, argv);
  return failed;
}
