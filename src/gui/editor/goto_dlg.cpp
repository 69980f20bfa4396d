/*
 * Asks for a line number. OK stays disabled while the field is empty, and accept() keeps the
 * dialog open until the text parses as an int, leaving the result in m_nLine.
 */
#include "editor/goto_dlg.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/message_box.h"

namespace qs::gui {

CGoToDlg::CGoToDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog144"));
  setWindowTitle(QStringLiteral("指定行"));
  auto* label = new QLabel(QStringLiteral("行号(&N):"), this);
  m_pEdit = new QLineEdit(this);
  m_pEdit->setObjectName(QStringLiteral("edit1031"));
  m_pEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  label->setBuddy(m_pEdit);
  m_pOk = new QPushButton(QStringLiteral("确定(&O)"), this);
  m_pOk->setObjectName(QStringLiteral("button1"));
  m_pOk->setDefault(true);
  // Starts disabled because the field starts empty; the textChanged lambda below turns it on.
  m_pOk->setEnabled(false);
  auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
  cancel->setObjectName(QStringLiteral("button2"));

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(m_pEdit, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_pOk);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(row, 1);
  layout->addLayout(buttons);

  // OK is enabled exactly while the field is not empty.
  connect(m_pEdit, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_pOk->setEnabled(!text.isEmpty()); });
  connect(m_pOk, &QPushButton::clicked, this, &CGoToDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CGoToDlg::reject);
}

void CGoToDlg::accept() {
  bool ok = false;
  // Blanks around the digits are dropped, so " 12 " gives 12, while "12a", "1.5" or a value beyond
  // int's range leave ok false. A leading sign is accepted, so "-3" passes.
  const int line = m_pEdit->text().trimmed().toInt(&ok);
  if (!ok) {
    MessageBox(this, QStringLiteral("Please enter an integer."), MB_OK | MB_ICONEXCLAMATION);
    m_pEdit->selectAll();
    m_pEdit->setFocus();
    return;
  }
  // Set only after a successful parse, so a cancelled or refused dialog keeps the previous value.
  m_nLine = line;
  QDialog::accept();
}

}  // namespace qs::gui
