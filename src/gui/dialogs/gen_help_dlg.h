// The help project dialog (dialog 167, "HTML帮助系统"): the help title, the
// names of the help project, contents, index and compiled files, and the
// default page chosen from the pages generated for the project's language.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace qs::gui {

class CGenHelpDlg : public QDialog {
  Q_OBJECT
 public:
  // The default page list shows the pages of language below projectDir
  // (ending in "/").
  CGenHelpDlg(std::string projectDir, int language, QWidget* parent = nullptr);

  // The six settings, in the project code page; preset by the caller,
  // read back on OK. The default topic is the selected page ("" when none).
  std::string m_strTitle;
  std::string m_strProjectFile;
  std::string m_strContentsFile;
  std::string m_strIndexFile;
  std::string m_strCompiledFile;
  std::string m_strDefaultTopic;

  // Closes with OK only when every setting is filled and every file name
  // stays inside the output folder; otherwise shows why and puts the focus
  // on the control to fix.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private Q_SLOTS:
  void OnSelchangeDefaultTopic(int index);

 private:
  void OnInitDialog();
  QWidget* Control(int id) const;
  void Refuse(int id, const QString& message);

  std::string m_strProjectDir;
  int m_nLanguage;
  QLineEdit* m_editTitle;
  QLineEdit* m_editProjectFile;
  QLineEdit* m_editContentsFile;
  QLineEdit* m_editIndexFile;
  QLineEdit* m_editCompiledFile;
  QComboBox* m_comboDefaultTopic;
  bool m_bInitialised = false;
};

}  // namespace qs::gui
