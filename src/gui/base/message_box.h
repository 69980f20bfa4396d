// The program's one message-box routine: every message the desktop program
// shows goes through MessageBox, with the caption "Quillstack", the button
// sets and icons of the type bits below, Chinese button captions, the
// default button of the type's default-button bits and Escape only when a
// Cancel button exists. Tests install an answerer instead of showing boxes.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qs::gui {

// Type bits (values as the Windows message-box flags, so stored or ported
// calls keep their meaning).
enum MessageBoxType : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_TYPEMASK = 0xF,
  MB_ICONSTOP = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_ICONMASK = 0xF0,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
  MB_DEFMASK = 0xF00,
  MB_SYSTEMMODAL = 0x1000,
};

// Results: the id of the button pressed.
enum MessageBoxResult : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7,
};

// Shows text with the buttons and icon of type; returns the button pressed.
// owner may be null (the active window, else the main window, owns it).
int MessageBox(QWidget* owner, const QString& text, unsigned type = MB_OK);
// The same routine with a caption of its own, for the few technical boxes
// that name their subject in the caption (the answerer sees text and type).
int MessageBox(QWidget* owner, const QString& text, unsigned type, const QString& caption);

// The same routine with details behind a button of the box ("详细信息"):
// text says in a sentence what happened, details holds what a program wrote
// about it (the answerer sees text and type).
int MessageBoxWithDetails(QWidget* owner, const QString& text, const QString& details, unsigned type = MB_OK);

// An answerer that takes the place of showing a box (tests): it receives the
// text and type and returns the button id. An empty function restores the
// real boxes. Returns the previous answerer.
using MessageBoxAnswerer = std::function<int(const QString& text, unsigned type)>;
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace qs::gui
