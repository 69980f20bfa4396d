/*
 * Adds the shared OK and Cancel row: the leading stretch pushes the buttons right, and the buttons
 * call the dialog's accept and reject, so subclass overrides run.
 */
#include "dialogs/ok_cancel_row.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace qs::gui {

void AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = new QPushButton(QString::fromUtf8("确定(&O)"), dialog);
  ok->setObjectName(QStringLiteral("button1"));
  // As the default button, OK is what Enter triggers.
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8("取消(&C)"), dialog);
  cancel->setObjectName(QStringLiteral("button2"));
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace qs::gui
