// The desktop program: the application object does the start-up, runs the
// event loop and stores the settings at exit.
#include <QApplication>

#include "app/quillstack_app.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();  // the program itself
  qs::gui::CQuillstackApp app;
  return app.Run(arguments);
}
