// Small control makers the new-project wizard and the project settings
// share: the dialogs' fixed-pitch font, edits named by their ids and labels
// whose mnemonic moves the focus to their control.
#pragma once

#include <QFont>

class QLabel;
class QLineEdit;
class QWidget;

namespace qs::gui {

// The desktop's fixed-pitch font, given to most edit fields of the dialogs.
QFont DialogFixedFont();
// An edit in the fixed-pitch font, object name "edit<id>".
QLineEdit* NewFixedEdit(int id, QWidget* parent);
// A label (UTF-8 text) for buddy.
QLabel* NewBuddyLabel(const char* text, QWidget* buddy, QWidget* parent);

}  // namespace qs::gui
