// The options of a generation run (dialog 156, "选项"): output language,
// project title, the member kinds the pages show, whether the language's
// page folder is rebuilt from scratch, whether the charts are PNG images and
// whether the run writes the browser site instead of the page set.
// The output command presets the members from the project (the image format
// from the program's settings) and copies them back on OK.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "core/model/page_language.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qs::gui {

class GenHtmlDlg : public QDialog {
  Q_OBJECT
 public:
  explicit GenHtmlDlg(QWidget* parent = nullptr);

  // Exchanged with the controls when the dialog opens and on OK. The title
  // is held in the project code page.
  int32_t m_bShowProtectedFunctions = 1;
  int32_t m_bShowPublicFunctions = 1;
  int32_t m_bShowPrivateFunctions = 1;
  int32_t m_bShowProtectedVariables = 1;
  int32_t m_bShowPublicVariables = 1;
  int32_t m_bShowPrivateVariables = 1;
  std::string m_strTitle;
  bool m_bRebuild = false;
  bool m_bPngImages = false;  // charts as PNG instead of BMP files
  bool m_bSite = false;       // the browser site instead of the page set
  // Not exchanged on OK: set from the list's item data on every selection
  // change, so a code the list does not offer stays as it is.
  int32_t m_nLanguage = LanguageCode(PageLanguage::Eng);

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Members to controls (save false) or controls to members (save true).
  void UpdateData(bool save);

  QComboBox* m_comboLanguage;
  QLineEdit* m_editTitle;
  QCheckBox* m_checkFunctions[3];  // protected, public, private
  QCheckBox* m_checkVariables[3];
  QCheckBox* m_checkRebuild;
  QCheckBox* m_checkPngImages;
  QCheckBox* m_checkSite;
  bool m_bInitialised = false;
};

}  // namespace qs::gui
