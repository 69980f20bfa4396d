// The three pages of the project settings dialog: general (title,
// description, language, the member kinds the pages list), chart (colours
// and shadow, with a live preview) and author. Each page works on its own
// members; the dialog's OK reads the controls into them.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "core/model/page_language.h"
#include "support/colour_palette.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace qs::gui {

class CChartPreview;
class CColourPicker;

// An up-down control bound to an edit: its arrows step the number in the
// edit within its range and write it back; a number typed into the edit
// stays as typed, whatever the range.
class CSpinButtonCtrl : public QWidget {
  Q_OBJECT
 public:
  explicit CSpinButtonCtrl(int id, QWidget* parent = nullptr);

  void SetBuddy(QLineEdit* buddy) { m_pBuddy = buddy; }
  void SetRange(int lower, int upper);
  void SetBase(int base) { m_nBase = base; }
  int GetBase() const { return m_nBase; }
  int GetRangeLower() const { return m_nLower; }
  int GetRangeUpper() const { return m_nUpper; }
  // The position: the buddy's number kept within the range (the stored
  // position when the buddy holds no number).
  int GetPos() const;
  void SetPos(int pos);
  // What a click on an arrow does: +1 up, -1 down.
  void Step(int steps);

 private:
  QLineEdit* m_pBuddy = nullptr;
  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nBase = 10;
  int m_nPos = 0;
};

// The number in a shadow-size edit: a decimal integer, blanks around it
// allowed; anything else gives 0. empty tells whether the edit was empty.
int ShadowSizeFromText(const QString& text, bool* empty = nullptr);

// Page 0 (dialog 162, "常用").
class CProjectSettingDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CProjectSettingDlg(QWidget* parent = nullptr);

  int32_t m_bProtectedFunctions = 1;
  int32_t m_bPublicFunctions = 1;
  int32_t m_bPrivateFunctions = 1;
  int32_t m_bProtectedVariables = 1;
  int32_t m_bPublicVariables = 1;
  int32_t m_bPrivateVariables = 1;
  std::string m_strTitle;        // project code page
  std::string m_strDescription;  // project code page
  int32_t m_nLanguage = LanguageCode(PageLanguage::Eng);
  int32_t m_nOldLanguage = LanguageCode(PageLanguage::Eng);
  bool m_bLanguageChanged = false;

  // The page's start: the controls show the members.
  void OnInitDialog();
  // OK: the controls into the members.
  void OnOK();

 private:
  void UpdateData(bool save);

  QCheckBox* m_checkFunctions[3];  // protected, public, private
  QCheckBox* m_checkVariables[3];
  QLineEdit* m_editTitle;
  QPlainTextEdit* m_editDescription;
  QComboBox* m_comboLanguage;
};

// Page 1 (dialog 169, "图表").
class CProjectSettingDlg1 : public QWidget {
  Q_OBJECT
 public:
  explicit CProjectSettingDlg1(QWidget* parent = nullptr);

  COLORREF m_crBackground = 0xFFFFFF;
  COLORREF m_crBaseClass = 0xC0C0C0;
  COLORREF m_crDerivedClass = 0xFFFFFF;
  COLORREF m_crComponentClass = 0xFFCC99;
  int32_t m_bShadow = 0;
  int32_t m_nShadowSize = 3;

  void OnInitDialog();
  void OnOK();

  CChartPreview* Preview() const { return m_pPreview; }

 private Q_SLOTS:
  void OnShadowClicked();
  void OnShadowSizeChanged(const QString& text);

 private:
  // The four picker colours into the members; a picker left on
  // "Automatic" stands for the setting's default colour.
  void CopyColours();
  void Repaint();

  CColourPicker* m_pickers[4];  // background, base, derived, component
  COLORREF m_crOpened[4] = {};  // the colours the page started with
  QCheckBox* m_checkShadow;
  QLineEdit* m_editShadowSize;
  CSpinButtonCtrl* m_spinShadowSize;
  CChartPreview* m_pPreview;
};

// Page 2 (dialog 171, "作者").
class CProjectSettingDlg2 : public QWidget {
  Q_OBJECT
 public:
  explicit CProjectSettingDlg2(QWidget* parent = nullptr);

  std::string m_strAuthor;
  std::string m_strDepartment;
  std::string m_strEmail;
  std::string m_strUrl;
  std::string m_strCompany;
  std::string m_strCopyright;

  void OnInitDialog();
  void OnOK();

 private:
  QLineEdit* m_edits[6];  // author, department, e-mail, URL, company, copyright
};

}  // namespace qs::gui
