// The add-from-folder dialog (dialog 149, "添加文件到工程"): the folder to
// add files from, the file type whose extensions are taken and whether
// subfolders are searched too.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qs::gui {

class CAddLiveFolderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAddLiveFolderDlg(QWidget* parent = nullptr);

  // Read by the caller after OK.
  QString m_strFolder;
  std::vector<std::string> m_listExtensions;  // lower case, without dot; "*" for every file
  int m_bRecurse = 0;

  // Appends the chosen type's extensions and takes the folder.
  void accept() override;

 private Q_SLOTS:
  void OnFolderChanged(const QString& text);
  void OnRecurseClicked();
  void OnBrowse();

 private:
  QLineEdit* m_editFolder;
  QComboBox* m_comboTypes;
  QCheckBox* m_checkRecurse;
  QPushButton* m_buttonOk;
};

}  // namespace qs::gui
