/*
 * The caller presets a current path, a folder and the subfolder flag as public fields, and reads
 * them back after OK. The fields reach the widgets only on the first show, so they must be set
 * before showing. accept copies the edits back and refuses an empty or blank folder with a
 * message. The subfolder check box enables the folder edit and its browse button.
 */
#include "dialogs/auto_gen_help_dlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/message_box.h"
#include "dialogs/ok_cancel_row.h"

namespace qs::gui {

CAutoGenHelpDlg::CAutoGenHelpDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog163"));
  setWindowTitle(QString::fromUtf8("请选择一个文件夹"));
  auto* layout = new QVBoxLayout(this);

  auto* group = new QGroupBox(QString::fromUtf8("新文件夹"), this);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(new QLabel(QString::fromUtf8("当前文件路径:"), group));
  m_editCurrentPath = new QLineEdit(group);
  m_editCurrentPath->setObjectName(QStringLiteral("edit1031"));
  m_editCurrentPath->setReadOnly(true);
  groupLayout->addWidget(m_editCurrentPath);

  groupLayout->addWidget(new QLabel(QString::fromUtf8("请指定当前您的Web文件存放的位置："), group));
  auto* folderRow = new QHBoxLayout;
  m_editFolder = new QLineEdit(group);
  m_editFolder->setObjectName(QStringLiteral("edit1032"));
  m_buttonBrowse = new QPushButton(QStringLiteral("..."), group);
  m_buttonBrowse->setObjectName(QStringLiteral("browse1032"));
  folderRow->addWidget(m_editFolder, 1);
  folderRow->addWidget(m_buttonBrowse);
  groupLayout->addLayout(folderRow);

  m_checkSubfolders = new QCheckBox(QString::fromUtf8("搜索子文件夹"), group);
  m_checkSubfolders->setObjectName(QStringLiteral("check1004"));
  groupLayout->addWidget(m_checkSubfolders);
  layout->addWidget(group);

  AddOkCancelRow(this, layout);
  connect(m_checkSubfolders, &QCheckBox::toggled, this, &CAutoGenHelpDlg::OnSearchSubfolders);
  connect(m_buttonBrowse, &QPushButton::clicked, this, &CAutoGenHelpDlg::OnBrowse);
}

void CAutoGenHelpDlg::showEvent(QShowEvent* event) {
  // Runs once, so showing the dialog again does not overwrite what the user typed with the fields.
  if (!m_bInitialised) {
    m_bInitialised = true;
    m_editCurrentPath->setText(m_strCurrentPath);
    m_editFolder->setText(m_strFolder);
    // Signals are blocked so that setting the box does not call OnSearchSubfolders; EnableFolder
    // is called directly instead.
    const QSignalBlocker block(m_checkSubfolders);
    m_checkSubfolders->setChecked(m_bSearchSubfolders);
    EnableFolder();
  }
  QDialog::showEvent(event);
}

// The folder (with its browse button) can be changed only while the check
// box is set.
void CAutoGenHelpDlg::EnableFolder() {
  m_editFolder->setEnabled(m_bSearchSubfolders);
  m_buttonBrowse->setEnabled(m_bSearchSubfolders);
}

void CAutoGenHelpDlg::OnSearchSubfolders(bool checked) {
  m_bSearchSubfolders = checked;
  EnableFolder();
}

void CAutoGenHelpDlg::OnBrowse() {
  const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), m_editFolder->text());
  // A cancelled folder dialog returns an empty string, which leaves the edit unchanged.
  if (!folder.isEmpty()) m_editFolder->setText(folder);
}

void CAutoGenHelpDlg::accept() {
  // Both fields are written back even when the folder is then refused.
  m_strCurrentPath = m_editCurrentPath->text();
  m_strFolder = m_editFolder->text();
  // A folder of only whitespace counts as empty, but the untrimmed text is what gets stored.
  if (m_strFolder.trimmed().isEmpty()) {
    MessageBox(this, QString::fromUtf8("在您按下\"下一步\"按钮之前，请先选择一个文件路径。"),
               MB_ICONINFORMATION);
    (m_editFolder->isEnabled() ? static_cast<QWidget*>(m_editFolder) : m_checkSubfolders)->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace qs::gui
