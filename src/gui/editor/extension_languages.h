// The editor's language by file extension: the application's
// m_mapExtToLanguage, filled at start-up and read by the editor.
#pragma once

#include <QMap>
#include <QString>

namespace qs::gui {

// Extension (lower case, with the dot) -> editor language name ("C", "IDL",
// "JScript", "VBScript", "HTML").
const QMap<QString, QString>& ExtensionLanguageMap();

// The language of an extension with its dot (any case); "Default" when the
// map does not name it.
QString LanguageForExtension(const QString& extWithDot);

}  // namespace qs::gui
