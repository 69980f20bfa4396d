/*
 * Shows a modal Qt message box in place of the Win32-style call: the MB_ type bits choose the
 * standard buttons, and the pressed button is mapped back to an ID answer. When an answerer is
 * set, it receives the text and type and its answer is returned without any dialog.
 */
#include "app/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace qs::gui {

namespace {
MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}
}  // namespace

// Returns the answerer it replaces so a caller can put it back; setting an empty one brings the
// real dialog back.
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
  MessageBoxAnswerer previous = std::move(Answerer());
  Answerer() = std::move(answerer);
  return previous;
}

int MessageBox(QWidget* owner, const QString& text, unsigned type) {
  if (Answerer()) return Answerer()(text, type);
  // With no owner, the active window becomes the parent.
  if (!owner) owner = QApplication::activeWindow();
  QMessageBox box(owner);
  box.setWindowTitle(QStringLiteral("Quillstack"));
  box.setText(text);
  struct Button {
    QMessageBox::StandardButton button;
    int id;
  };
  std::vector<Button> buttons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  for (const Button& b : buttons) box.addButton(b.button);
  // The default button's position is held in the MB_DEFMASK bits: MB_DEFBUTTON2 gives 1, the
  // second button. An index past the last button falls back to the first.
  const size_t def = (type & MB_DEFMASK) >> 8;
  box.setDefaultButton(buttons[def < buttons.size() ? def : 0].button);
  const int pressed = box.exec();
  for (const Button& b : buttons)
    if (b.button == pressed) return b.id;
  return IDCANCEL;
}

}  // namespace qs::gui
