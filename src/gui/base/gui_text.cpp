/*
 * Converts texts between the core's project code-page bytes and QString by going through UTF-8
 * both ways, with the core's ProjectTextToUtf8 and Utf8ToProjectText doing the code-page work.
 */
#include "base/gui_text.h"

#include "core/project/project_text.h"

namespace qs::gui {

QString FromProject(std::string_view bytes) {
  const std::string utf8 = ProjectTextToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string ToProject(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::string out;
  Utf8ToProjectText(std::string_view(utf8.constData(), size_t(utf8.size())), out);
  return out;
}

}  // namespace qs::gui
