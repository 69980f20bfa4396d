// The editor's language configurations: the language of a file (by the
// application's extension map), the colouring of each language and the
// user's colour overrides kept in the settings.
#pragma once

#include <QColor>
#include <QString>

class QObject;
class QSettings;
class QsciLexer;

namespace qs::gui {

// The language of a path: its lower-cased extension with the dot looked up
// in the application's map; "Default" when the map does not name it.
QString EditorLanguageForPath(const QString& path);

// True for the configurations the editor knows: "C", "IDL", "JScript",
// "VBScript", "HTML" and "Default" (no colouring).
bool IsEditorLanguage(const QString& name);

// The colouring of a known language, owned by parent; null for "Default" and
// for unknown names. Every style uses the desktop's fixed-pitch font; the
// user's colour overrides are applied when settings is given.
QsciLexer* CreateEditorLexer(const QString& name, QObject* parent, QSettings* settings);

// Settings keys of a user colour override: the text colour and the
// background of one style number of a language ("#rrggbb").
QString LanguageColourKey(const QString& language, int style);
QString LanguagePaperKey(const QString& language, int style);

}  // namespace qs::gui
