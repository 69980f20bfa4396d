// The file organiser (dialog 147, "组织文件"): lists the files of the
// project's "Header Files" or "Source Code" folder and deletes the chosen
// one at once.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QListWidget;
class QPushButton;

namespace qs::gui {

class COrgSourceFileDlg : public QDialog {
  Q_OBJECT
 public:
  enum : int { kHeaderFiles = 1000, kSourceFiles = 2000 };

  // projectDir: the open project's folder, ending in "/".
  explicit COrgSourceFileDlg(const std::string& projectDir, QWidget* parent = nullptr);

  int m_nFileType = kHeaderFiles;
  int m_bChanged = 0;  // a file was deleted

  // The list box anew from the chosen folder, in listing order.
  void FillList();

 public Q_SLOTS:
  void OnTypeChanged(int index);
  // Deletes the selected entry's file (without a question) and the entry.
  void OnDelete();

 private:
  std::string FolderPath() const;

  std::string m_strProjectDir;
  QComboBox* m_comboType;
  QListWidget* m_listFiles;
};

}  // namespace qs::gui
