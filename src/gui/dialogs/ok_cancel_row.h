// The OK and Cancel buttons at the foot of the program's small dialogs.
#pragma once

class QBoxLayout;
class QDialog;

namespace qs::gui {

// Appends a row with "确定(&O)" (id 1, the default button, runs accept) and
// "取消(&C)" (id 2, runs reject) to layout, right-aligned.
void AddOkCancelRow(QDialog* dialog, QBoxLayout* layout);

}  // namespace qs::gui
