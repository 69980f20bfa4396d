// The folder choice of the output view's "add a folder's files" command
// (dialog 163, "请选择一个文件夹"): shows the folder the files go into and
// asks for the folder they come from and whether its subfolders are
// searched too.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qs::gui {

class CAutoGenHelpDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAutoGenHelpDlg(QWidget* parent = nullptr);

  // Preset by the caller, read back on OK.
  QString m_strCurrentPath;          // shown read-only
  QString m_strFolder;               // the folder chosen
  bool m_bSearchSubfolders = false;  // "搜索子文件夹"

  // Closes with OK only once a folder is chosen; an empty folder shows a
  // message and the dialog stays.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private Q_SLOTS:
  void OnSearchSubfolders(bool checked);
  void OnBrowse();

 private:
  void EnableFolder();

  QLineEdit* m_editCurrentPath;
  QLineEdit* m_editFolder;
  QPushButton* m_buttonBrowse;
  QCheckBox* m_checkSubfolders;
  bool m_bInitialised = false;
};

}  // namespace qs::gui
