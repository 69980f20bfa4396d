/*
 * Collects a source folder, a file type and a subfolder flag for adding files to the project. The
 * combo's item data holds each FolderFileType's id. On accept that id is looked up again and its
 * extensions are appended to m_listExtensions, and the folder text is copied into m_strFolder. OK
 * stays disabled until the folder edit has text; Browse fills the edit, and textChanged then
 * enables OK.
 */
#include "dialogs/folder_add_live_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/project/project_session.h"
#include "dialogs/ok_cancel_row.h"

namespace qs::gui {

CAddLiveFolderDlg::CAddLiveFolderDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog149"));
  setWindowTitle(QString::fromUtf8("添加文件到工程"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* layout = new QVBoxLayout(this);

  layout->addWidget(new QLabel(QString::fromUtf8("请指定需要添加的文件存放的位置:"), this));
  auto* folderRow = new QHBoxLayout;
  m_editFolder = new QLineEdit(this);
  m_editFolder->setObjectName(QStringLiteral("edit1031"));
  m_editFolder->setFont(fixed);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  browse->setObjectName(QStringLiteral("browse1031"));
  folderRow->addWidget(m_editFolder, 1);
  folderRow->addWidget(browse);
  layout->addLayout(folderRow);

  layout->addWidget(new QLabel(QString::fromUtf8("文件类型:"), this));
  m_comboTypes = new QComboBox(this);
  m_comboTypes->setObjectName(QStringLiteral("combo1000"));
  m_comboTypes->setFont(fixed);
  for (const FolderFileType& type : FolderFileTypes())
    m_comboTypes->addItem(QString::fromUtf8(type.text), type.id);
  m_comboTypes->setCurrentIndex(0);
  layout->addWidget(m_comboTypes);

  m_checkRecurse = new QCheckBox(QString::fromUtf8("搜索子文件夹"), this);
  m_checkRecurse->setObjectName(QStringLiteral("check1004"));
  // The box starts from m_bRecurse's initial value, 0, so it starts unchecked.
  m_checkRecurse->setChecked(m_bRecurse != 0);
  layout->addWidget(m_checkRecurse);

  AddOkCancelRow(this, layout);
  m_buttonOk = findChild<QPushButton*>(QStringLiteral("button1"));
  // Disabled at first because the folder edit starts empty.
  m_buttonOk->setEnabled(false);

  connect(m_editFolder, &QLineEdit::textChanged, this, &CAddLiveFolderDlg::OnFolderChanged);
  connect(m_checkRecurse, &QCheckBox::clicked, this, &CAddLiveFolderDlg::OnRecurseClicked);
  connect(browse, &QPushButton::clicked, this, &CAddLiveFolderDlg::OnBrowse);
}

void CAddLiveFolderDlg::OnFolderChanged(const QString& text) { m_buttonOk->setEnabled(!text.isEmpty()); }

// The flag is toggled rather than read from the box. clicked fires only on user clicks, so the two
// stay in step while nothing else changes the box.
void CAddLiveFolderDlg::OnRecurseClicked() { m_bRecurse = m_bRecurse ? 0 : 1; }

void CAddLiveFolderDlg::OnBrowse() {
  // The picker opens at the folder already typed; a cancelled picker returns an empty string and
  // leaves the edit unchanged.
  const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), m_editFolder->text());
  if (!folder.isEmpty()) m_editFolder->setText(folder);
}

void CAddLiveFolderDlg::accept() {
  // OK is enabled only with a folder typed (Enter in the edit comes here too).
  if (m_editFolder->text().isEmpty()) return;
  const int id = m_comboTypes->currentData().toInt();
  // Every type whose id matches contributes its extensions. They are appended after whatever
  // m_listExtensions already holds.
  for (const FolderFileType& type : FolderFileTypes())
    if (type.id == id)
      m_listExtensions.insert(m_listExtensions.end(), type.extensions.begin(), type.extensions.end());
  m_strFolder = m_editFolder->text();
  QDialog::accept();
}

}  // namespace qs::gui
