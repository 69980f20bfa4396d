// The project settings dialog (dialog 168 "设置"): three pages in a tab
// window (general, chart, author) working on copies of the project's
// settings; OK reads every page's controls into its members.
#pragma once

#include <QDialog>

#include "dialogs/settings_pages.h"

class QTabWidget;

namespace qs::gui {

class CMainProjectSetDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CMainProjectSetDlg(QWidget* parent = nullptr);

  CProjectSettingDlg m_page0;
  CProjectSettingDlg1 m_page1;
  CProjectSettingDlg2 m_page2;

  QTabWidget* TabWindow() const { return m_pTabs; }

  // The pages' start: their controls show the members (done by the first
  // showing).
  void InitPages();

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTabWidget* m_pTabs;
  bool m_bInitialised = false;
};

}  // namespace qs::gui
