/*
 * Builds the small controls the wizard pages share: edits in the fixed-pitch font, named
 * "edit<id>" so they can be found by id, and labels tied to a buddy control.
 */
#include "dialogs/wizard_controls.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>

namespace qs::gui {

QFont DialogFixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

QLineEdit* NewFixedEdit(int id, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edit%1").arg(id));
  edit->setFont(DialogFixedFont());
  return edit;
}

QLabel* NewBuddyLabel(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  if (buddy) label->setBuddy(buddy);
  return label;
}

}  // namespace qs::gui
