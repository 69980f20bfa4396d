// Texts between the desktop program and the core: the core holds project
// texts as bytes of the project code page (GBK unless configured) and its
// own literals as UTF-8; widgets hold QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qs::gui {

// Project bytes (GBK) <-> QString. Bytes that do not decode are shown as
// "\xNN"; characters GBK cannot hold become "?".
QString FromProject(std::string_view bytes);
std::string ToProject(const QString& text);
// ToProject for an edit preset with FromProject(original): while the text is
// unchanged the original bytes are kept, so bytes that do not decode survive.
inline std::string ToProjectKeeping(const QString& text, const std::string& original) {
  return text == FromProject(original) ? original : ToProject(text);
}

// UTF-8 literals of the core (messages, titles).
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// File system paths: the core's paths are the bytes the file system holds
// (UTF-8 on this system); Qt's file names use the same local 8-bit encoding.
inline QString FromPath(const std::string& path) {
  return QString::fromLocal8Bit(path.data(), qsizetype(path.size()));
}
inline std::string ToPath(const QString& path) { return path.toLocal8Bit().toStdString(); }

}  // namespace qs::gui
