/*
 * Asks for a new name beside a read-only old name; the caller presets both m_str fields and reads
 * them back after OK. The presets are copied into the edits on first show, so they must be set
 * between construction and exec. OK is enabled only while the new name is not empty.
 */
#include "dialogs/file_rename_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_row.h"

namespace qs::gui {

CReNameFileDlg::CReNameFileDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog166"));
  setWindowTitle(QString::fromUtf8("重命名"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8("原来名称:"), this));
  m_editOldName = new QLineEdit(this);
  m_editOldName->setObjectName(QStringLiteral("edit1031"));
  m_editOldName->setReadOnly(true);
  layout->addWidget(m_editOldName);
  layout->addWidget(new QLabel(QString::fromUtf8("请指定一个新名称:"), this));
  m_editNewName = new QLineEdit(this);
  m_editNewName->setObjectName(QStringLiteral("edit1032"));
  layout->addWidget(m_editNewName);
  AddOkCancelRow(this, layout);
  // The OK button made by AddOkCancelRow is found through its object name.
  m_buttonOk = findChild<QPushButton*>(QStringLiteral("button1"));
  connect(m_editNewName, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_buttonOk->setEnabled(!text.isEmpty()); });
}

void CReNameFileDlg::showEvent(QShowEvent* event) {
  // Only the first show loads the presets, so showing the dialog again keeps what the user typed.
  if (!m_bInitialised) {
    m_bInitialised = true;
    m_editOldName->setText(m_strOldName);
    m_editNewName->setText(m_strNewName);
    m_buttonOk->setEnabled(!m_strNewName.isEmpty());
    m_editNewName->selectAll();
    m_editNewName->setFocus();
  }
  QDialog::showEvent(event);
}

void CReNameFileDlg::accept() {
  // An empty new name is refused here as well, which covers Enter pressed with OK disabled.
  if (m_editNewName->text().isEmpty()) return;
  m_strOldName = m_editOldName->text();
  m_strNewName = m_editNewName->text();
  QDialog::accept();
}

}  // namespace qs::gui
