/*
 * Runs every support test class in one QApplication with organization and application names set;
 * every class runs even after another fails, and the results are ORed.
 */
#include <QApplication>

#include "support_tests.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Vantrell Software"));
  QApplication::setApplicationName(QStringLiteral("Visual Quillstack Support Tests"));
  int status = 0;
  for (auto run : {RunTipDlgTest, RunResizableDialogTest, RunHyperLinkTest, RunVersionTest, RunAboutDlgTest,
                   RunSplashWndTest, RunSeparatorTest, RunFileDialogTest})
    status |= run(argc, argv);
  return status;
}
