/*
 * Runs the picture tests and the view tests under one QApplication, ORing their results.
 */
#include <QApplication>

#include "viewers_tests.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  // ORing the results makes the process exit nonzero when either run returns nonzero.
  for (auto run : {RunPictureTest, RunClassHirViewTest}) status |= run(argc, argv);
  return status;
}
