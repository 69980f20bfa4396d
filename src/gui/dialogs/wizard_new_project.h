// The new-project wizard (dialog 130 "新工程"): project type, name and
// location; title, page language and component library; the files to start
// with; the author information. The wizard only collects and checks; the
// new-project command creates the project from what its pages hold.
#pragma once

#include <QStringList>
#include <functional>
#include <string>

#include "core/project/new_project.h"
#include "dialogs/wizard_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace qs {
class ComponentRegistry;
}

namespace qs::gui {

class CFileDropListCtrl;

// Page 0 (dialog 131): type, name and location.
class CNewProjectPage0 : public CNewWizPage {
  Q_OBJECT
 public:
  using CNewWizPage::CNewWizPage;

  // The folder the project goes into; after Next the location typed with
  // the name run on ("/work/" + "Demo" = "/work/Demo").
  std::string m_strLocation;
  std::string m_strName;  // trimmed, project code page
  int m_nType = kProjectTypeDefault;

  void OnSetActive() override;
  int OnWizardNext() override;

  // "Path:" + location + name, where a name beginning with "C" is shown
  // without that letter.
  static QString PathText(const QString& location, const QString& name);

 protected:
  void CreateControls() override;

 private Q_SLOTS:
  void UpdatePathText();
  void UpdateHint();
  void OnBrowse();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  QListWidget* m_listType = nullptr;
  QObject* m_pTypeViewport = nullptr;
  QLabel* m_staticHint = nullptr;
  QLabel* m_staticPath = nullptr;
  QLineEdit* m_editName = nullptr;
  QLineEdit* m_editLocation = nullptr;
  bool m_bFocusName = false;
};

// Page 1 (dialog 132): title, language, component library.
class CNewProjectPage1 : public CNewWizPage {
  Q_OBJECT
 public:
  explicit CNewProjectPage1(const ComponentRegistry* registry, QWidget* parent = nullptr);

  std::string m_strTitle;  // project code page; string 185 at first
  int m_nLanguage = LanguageCode(PageLanguage::Eng);
  int m_nComponent = 0;

  int OnWizardNext() override;

  // A component list entry: the library's name and, at the list's tab
  // stop, its catalogue file.
  static QString ComponentEntryText(const QString& name, const QString& file);

 protected:
  void CreateControls() override;

 private:
  const ComponentRegistry* m_pRegistry;
  QLineEdit* m_editTitle = nullptr;
  QComboBox* m_comboLanguage = nullptr;
  QListWidget* m_listComponent = nullptr;
};

// Page 2 (dialog 153): the files to copy into the new project.
class CNewProjectPage2 : public CNewWizPage {
  Q_OBJECT
 public:
  using CNewWizPage::CNewWizPage;

  QStringList m_listFiles;

  int OnWizardNext() override;

  // The add button's file dialog: the chosen files in selection order, none
  // on Cancel. Replaceable (tests); an empty function restores the dialog.
  using FileChooser = std::function<QStringList(QWidget* owner, const QString& filter)>;
  static FileChooser SetFileChooser(FileChooser chooser);

 protected:
  void CreateControls() override;
  // The list's columns follow its width: when it is first laid out and on
  // every resize.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private Q_SLOTS:
  void OnAdd();
  void OnClear();

 private:
  void SizeColumns();

  CFileDropListCtrl* m_listFilesCtrl = nullptr;
};

// Page 3 (dialog 154): description and author information.
class CNewProjectPage3 : public CNewWizPage {
  Q_OBJECT
 public:
  using CNewWizPage::CNewWizPage;

  std::string m_strDescription = " ";
  std::string m_strAuthor;
  std::string m_strDepartment;
  std::string m_strEmail = "mailto:";
  std::string m_strUrl = "http://";
  std::string m_strCompany;
  std::string m_strCopyright;
  // The language whose default description the page last filled in.
  int m_nShownLanguage = 0;

  void OnSetActive() override;
  bool OnWizardFinish() override;

 protected:
  void CreateControls() override;

 private:
  QPlainTextEdit* m_editDescription = nullptr;
  QLineEdit* m_editAuthor = nullptr;
  QLineEdit* m_editDepartment = nullptr;
  QLineEdit* m_editEmail = nullptr;
  QLineEdit* m_editUrl = nullptr;
  QLineEdit* m_editCompany = nullptr;
  QLineEdit* m_editCopyright = nullptr;
};

class CNewProjectMain : public CNewWizDialog {
  Q_OBJECT
 public:
  // registry: the component libraries page 1 offers (null: none).
  explicit CNewProjectMain(const ComponentRegistry* registry, QWidget* parent = nullptr);
  ~CNewProjectMain() override;

  // What the pages hold, as the new-project command takes it.
  NewProjectRequest Request() const;

  CNewProjectPage0 m_page0;
  CNewProjectPage1 m_page1;
  CNewProjectPage2 m_page2;
  CNewProjectPage3 m_page3;
};

}  // namespace qs::gui
