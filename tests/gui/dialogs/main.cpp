// Runs the dialog tests of the output and help commands.
#include <QApplication>

int RunGenHtmlDlgTests(int argc, char** argv);
int RunOutputCommandTests(int argc, char** argv);
int RunHelpDialogsTests(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  for (auto run : {RunGenHtmlDlgTests, RunOutputCommandTests, RunHelpDialogsTests}) status |= run(argc, argv);
  return status;
}
