// Texts of the picture view: message boxes, file dialogs, the status pane.
#pragma once

namespace qs::gui {

// Caption of every message box about loading or saving a picture.
inline constexpr char kPictureErrorCaption[] = "CPicture Error";
inline constexpr char kMsgPictureNoMemory[] = "Can not allocate enough memory\t";
// A file whose bytes are no picture of a readable format: the file, then
// the formats that can be read.
inline constexpr char kMsgPictureUnreadable[] =
    "%1\nThis file is not a picture that can be shown.\nReadable formats: %2.";
// Asked before Save As replaces an existing file.
inline constexpr char kMsgPictureReplace[] = "%1 already exists.\nDo you want to replace it?";

// Zooming while the picture is stretched over the whole window.
inline constexpr char kMsgFitToScreen[] =
    "You are on a\"Fit to screen\" mode\t\nPlease switch to a normal (1:1) aspect ratio\t";
inline constexpr char kFitToScreenCaption[] = "Attention";

// The document's file dialogs. Every pattern of a filter starts with "*."
// so that each listed format is offered.
inline constexpr char kOpenPictureTitle[] = "Open a picture file";
inline constexpr char kOpenPictureFilter[] =
    "Picture Files (bmp.dib.emf.gif.ico.jpg.wmf)|*.bmp;*.dib;*.emf;*.gif;*.ico;*.jpg;*.wmf|BMP (*.bmp)|*.bmp|"
    "DIB (*.dib)|*.dib|EMF (*.emf)|*.emf|GIF (*.gif)|*.gif|ICO (*.ico)|*.ico|JPG (*.jpg)|*.jpg|"
    "WMF (*.wmf)|*.wmf|All Files (*.*)|*.*||";
inline constexpr char kSavePictureTitle[] = "Save picture as a Bitmap (BMP/ICO) file";
inline constexpr char kSavePictureFilter[] =
    "BMP - Bitmap picture (*.bmp)|*.bmp;*.ico|ICO - 16 Color Icon (*.ico)|*.ico;*.bmp||";

// The status pane of the active picture: width, height and file size in
// kilobytes.
inline constexpr char kPictureStatusFormat[] = " %4d x %4d (%dKb) ";

// Title of a picture document whose path names no file.
inline constexpr char kPictureDefaultTitle[] = "Default";

}  // namespace qs::gui
