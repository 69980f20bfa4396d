/*
 * Builds the extension-to-language map once from a table of languages and their extensions, and
 * looks extensions up in it after lower-casing them.
 */
#include "editor/extension_languages.h"

namespace qs::gui {

const QMap<QString, QString>& ExtensionLanguageMap() {
  // A function-local static, so the map is built on the first call only.
  static const QMap<QString, QString> map = [] {
    QMap<QString, QString> m;
    const struct {
      const char* language;
      std::initializer_list<const char*> extensions;
    } table[] = {
        {"C", {".c", ".cpp", ".inl", ".h"}},
        {"IDL", {".idl", ".odl"}},
        {"JScript", {".java"}},
        {"VBScript", {".dsm", ".vbs", ".mod", ".bas", ".cls", ".frm"}},
        {"HTML", {".htm", ".html"}},
    };
    for (const auto& row : table)
      for (const char* ext : row.extensions)
        m.insert(QString::fromLatin1(ext), QString::fromLatin1(row.language));
    return m;
  }();
  return map;
}

QString LanguageForExtension(const QString& extWithDot) {
  // Example: ".CPP" gives "C" and ".txt" gives "Default".
  return ExtensionLanguageMap().value(extWithDot.toLower(), QStringLiteral("Default"));
}

}  // namespace qs::gui
