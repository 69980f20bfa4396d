/*
 * Copies the open project's settings into the three pages of the settings dialog, runs the dialog
 * modally and, on OK, copies the pages' members back into the project. Three tables of
 * member-pointer pairs link project fields to page fields, so loading and storing a field in a
 * table use the same pair in opposite directions. The command needs a frame with an open project.
 * It marks the project modified only after the dialog is accepted, and it asks the frame to
 * rebuild the output view only when the page language changed.
 */
#include "dialogs/settings_command.h"

#include "base/frame_services.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "dialogs/settings_dialog.h"

namespace qs::gui {

namespace {

// The member-kind flags of the general page and the project.
constexpr struct {
  // This points into the project object. The paired page pointer names the dialog field that this
  // value is copied to and read back from.
  int32_t CWorkSpaceObj::*project;
  int32_t CProjectSettingDlg::*page;
} kShowFlags[] = {
    {&CWorkSpaceObj::m_bShowProtectedFunctions, &CProjectSettingDlg::m_bProtectedFunctions},
    {&CWorkSpaceObj::m_bShowPublicFunctions, &CProjectSettingDlg::m_bPublicFunctions},
    {&CWorkSpaceObj::m_bShowPrivateFunctions, &CProjectSettingDlg::m_bPrivateFunctions},
    {&CWorkSpaceObj::m_bShowProtectedVariables, &CProjectSettingDlg::m_bProtectedVariables},
    {&CWorkSpaceObj::m_bShowPublicVariables, &CProjectSettingDlg::m_bPublicVariables},
    {&CWorkSpaceObj::m_bShowPrivateVariables, &CProjectSettingDlg::m_bPrivateVariables},
};

// The four chart colours, each project colour paired with the chart page's member of the same
// role.
constexpr struct {
  COLORREF CWorkSpaceObj::*project;
  COLORREF CProjectSettingDlg1::*page;
} kColours[] = {
    {&CWorkSpaceObj::m_clrChartBackground, &CProjectSettingDlg1::m_crBackground},
    {&CWorkSpaceObj::m_clrBaseClass, &CProjectSettingDlg1::m_crBaseClass},
    {&CWorkSpaceObj::m_clrDerivedClass, &CProjectSettingDlg1::m_crDerivedClass},
    {&CWorkSpaceObj::m_clrComponentClass, &CProjectSettingDlg1::m_crComponentClass},
};

// The six author fields. The project's home page field pairs with the page's URL member.
constexpr struct {
  std::string CWorkSpaceObj::*project;
  std::string CProjectSettingDlg2::*page;
} kAuthor[] = {
    {&CWorkSpaceObj::m_strAuthor, &CProjectSettingDlg2::m_strAuthor},
    {&CWorkSpaceObj::m_strDepartment, &CProjectSettingDlg2::m_strDepartment},
    {&CWorkSpaceObj::m_strEmail, &CProjectSettingDlg2::m_strEmail},
    {&CWorkSpaceObj::m_strHomePage, &CProjectSettingDlg2::m_strUrl},
    {&CWorkSpaceObj::m_strCompany, &CProjectSettingDlg2::m_strCompany},
    {&CWorkSpaceObj::m_strCopyright, &CProjectSettingDlg2::m_strCopyright},
};

}  // namespace

void LoadProjectSettings(const CWorkSpaceObj& ws, CMainProjectSetDlg& dialog) {
  CProjectSettingDlg& general = dialog.m_page0;
  for (const auto& f : kShowFlags) general.*f.page = ws.*f.project;
  general.m_strTitle = ws.m_strTitle;
  general.m_strDescription = ws.m_strDescription;
  general.m_nLanguage = ws.m_nLanguage;
  // Storing the opening language lets the general page's OnOK set m_bLanguageChanged by comparing
  // the final choice against it.
  general.m_nOldLanguage = general.m_nLanguage;

  CProjectSettingDlg1& chart = dialog.m_page1;
  for (const auto& c : kColours) chart.*c.page = ws.*c.project;
  chart.m_bShadow = ws.m_bShowShadow;
  chart.m_nShadowSize = ws.m_nShadowSize;

  for (const auto& a : kAuthor) dialog.m_page2.*a.page = ws.*a.project;
}

void StoreProjectSettings(const CMainProjectSetDlg& dialog, CWorkSpaceObj& ws) {
  const CProjectSettingDlg& general = dialog.m_page0;
  ws.m_nLanguage = general.m_nLanguage;
  ws.m_strTitle = general.m_strTitle;
  for (const auto& f : kShowFlags) ws.*f.project = general.*f.page;
  ws.m_strDescription = general.m_strDescription;

  const CProjectSettingDlg1& chart = dialog.m_page1;
  for (const auto& c : kColours) ws.*c.project = chart.*c.page;
  ws.m_nShadowSize = chart.m_nShadowSize;
  ws.m_bShowShadow = chart.m_bShadow;

  for (const auto& a : kAuthor) ws.*a.project = dialog.m_page2.*a.page;
}

bool RunProjectSettingsCommand(QWidget* owner) {
  FrameServices* frame = Frame();
  if (!frame) return false;
  ProjectSession& session = frame->Session();
  if (!session.IsProjectOpen()) return false;
  // A null owner falls back to the main window, which then parents the dialog.
  if (!owner) owner = frame->MainWindow();
  CWorkSpaceObj& ws = session.WorkSpace();

  CMainProjectSetDlg dialog(owner);
  LoadProjectSettings(ws, dialog);
  // A cancel returns before StoreProjectSettings, so the project keeps its values and its modified
  // flag.
  if (dialog.exec() != QDialog::Accepted) return false;

  StoreProjectSettings(dialog, ws);
  // The dialog's accept runs the general page's OnOK, which computes m_bLanguageChanged, so the
  // flag is current by the time it is read here.
  if (dialog.m_page0.m_bLanguageChanged) frame->RefreshOutputView(false);
  // This is set after every accepted run, even when no value differs from before.
  ws.m_bModified = 1;
  return true;
}

}  // namespace qs::gui
