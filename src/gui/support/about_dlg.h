// The About box (dialog 100): the program's picture, the build and
// operating-system lines, links to the maker's web site and support
// mailbox, and a button that starts the desktop's system-information
// program when one is installed.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace qs::gui {

class CHyperLink;

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  // The system-information program found on the search path ("" when none
  // is installed).
  static QString FindSystemInfoProgram();
  // Replaces the search path lookup (tests); an empty function restores it.
  static void SetSystemInfoFinder(std::function<QString()> finder);

  QString SystemInfoProgram() const { return m_strSysInfo; }

 public Q_SLOTS:
  // "系统(&S)...": starts the system-information program.
  void OnSysInfo();

 private:
  QString m_strSysInfo;
  QPushButton* m_pSysInfo = nullptr;
};

}  // namespace qs::gui
