/*
 * Asks for a name and creates that folder with mkdir directly inside m_strParent, first creating
 * m_strParent if it is missing. OK is enabled while the edit is not empty. accept refuses names
 * that hold '/' or NUL, names whose path already exists, and names mkdir fails on, each with a
 * message and focus back in the edit. Only a successful mkdir closes the dialog.
 */
#include "dialogs/folder_new_dlg.h"

#include <sys/stat.h>

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/platform/file_system.h"
#include "core/project/project_files.h"
#include "dialogs/ok_cancel_row.h"

namespace qs::gui {

CNewFolderDlg::CNewFolderDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog164"));
  setWindowTitle(QString::fromUtf8("文件夹"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8("请指定一个新的文件夹名称:"), this));
  m_editName = new QLineEdit(this);
  m_editName->setObjectName(QStringLiteral("edit1031"));
  m_editName->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(m_editName);
  AddOkCancelRow(this, layout);
  m_buttonOk = findChild<QPushButton*>(QStringLiteral("button1"));
  m_buttonOk->setEnabled(false);
  connect(m_editName, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_buttonOk->setEnabled(!text.isEmpty()); });
}

std::string CNewFolderDlg::CreatedPath() const {
  // ToPath turns the typed QString into the bytes used for the path.
  return KtExtFileSystem::JoinPath(m_strParent, ToPath(m_strName));
}

void CNewFolderDlg::accept() {
  m_strName = m_editName->text();
  if (m_strName.isEmpty()) return;
  // If the parent cannot be created, the mkdir below fails and is reported as a bad name.
  if (!PathExists(m_strParent)) KtExtFileSystem::CreateFolders(m_strParent);
  const std::string name = ToPath(m_strName);
  auto refuse = [this](const char* text) {
    MessageBox(this, QString::fromUtf8(text), MB_OK | MB_ICONINFORMATION);
    m_editName->setFocus();
  };
  // One path component only: a separator or NUL would reach outside the
  // parent folder (or cut the name short).
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) {
    refuse(kMsgBadFolderName);
    return;
  }
  const std::string path = CreatedPath();
  if (PathExists(path)) {  // "." and ".." are taken too
    refuse(kMsgFolderExists);
    return;
  }
  // Mode 0777 is further reduced by the process umask.
  if (::mkdir(path.c_str(), 0777) != 0) {
    refuse(kMsgBadFolderName);
    return;
  }
  QDialog::accept();
}

}  // namespace qs::gui
