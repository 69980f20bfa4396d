// The new-folder dialog (dialog 164, "文件夹"): asks for a name and creates
// the folder in m_strParent itself; OK means the folder exists. A name can
// only ever make a folder directly inside m_strParent.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLineEdit;
class QPushButton;

namespace qs::gui {

// 177: the name is taken.
inline constexpr const char* kMsgFolderExists = "此文件夹名称已经存在，请输入一个不同的名称?";
// 178: the folder cannot be made under that name.
inline constexpr const char* kMsgBadFolderName =
    "文件夹名称不能包含如下字符或者字符串 \\ / ; * ? \" < > |请确认。";

class CNewFolderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CNewFolderDlg(QWidget* parent = nullptr);

  QString m_strName;        // the name typed
  std::string m_strParent;  // where to create it (set by the caller)

  // m_strParent joined with the name.
  std::string CreatedPath() const;

  // Creates the folder: message 177 when the name is taken, 178 when the
  // name holds "/" or NUL or the folder cannot be made; the dialog then
  // stays with the edit focused.
  void accept() override;

 private:
  QLineEdit* m_editName;
  QPushButton* m_buttonOk;
};

}  // namespace qs::gui
