/*
 * Maps file paths to editor language names and builds the widget's lexer for a name. Each lexer
 * gets the system fixed-width font for every described style, keeping that style's bold and
 * italic, and keeps the previous line's indentation. The user's colour and paper overrides are
 * then read from settings under keys built by LanguageColourKey and LanguagePaperKey.
 */
#include "editor/editor_language.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexeridl.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qsciscintilla.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QSettings>

#include "editor/extension_languages.h"
#include "editor/lexer_vbscript.h"

namespace qs::gui {

namespace {

// Scintilla keeps at most 256 styles per language.
constexpr int kStyleCount = 256;

void ApplyColourOverrides(QsciLexer& lexer, const QString& language, QSettings& settings) {
  for (int style = 0; style < kStyleCount; ++style) {
    // Only styles the lexer describes are touched; a missing or unparsable setting gives an
    // invalid colour and leaves that style's colour unchanged.
    if (lexer.description(style).isEmpty()) continue;
    const QColor colour(settings.value(LanguageColourKey(language, style)).toString());
    if (colour.isValid()) lexer.setColor(colour, style);
    const QColor paper(settings.value(LanguagePaperKey(language, style)).toString());
    if (paper.isValid()) lexer.setPaper(paper, style);
  }
}

}  // namespace

QString EditorLanguageForPath(const QString& path) {
  // The suffix after the last dot is lowercased with a dot added: "Main.CPP" gives ".cpp", while
  // "Makefile" has no suffix and gets "Default".
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.isEmpty()) return QStringLiteral("Default");
  return LanguageForExtension(QLatin1Char('.') + suffix.toLower());
}

bool IsEditorLanguage(const QString& name) {
  // The match is exact and case-sensitive.
  static const QStringList names = {"C", "IDL", "JScript", "VBScript", "HTML", "Default"};
  return names.contains(name);
}

QsciLexer* CreateEditorLexer(const QString& name, QObject* parent, QSettings* settings) {
  QsciLexer* lexer = nullptr;
  if (name == QLatin1String("C"))
    lexer = new QsciLexerCPP(parent);
  else if (name == QLatin1String("IDL"))
    lexer = new QsciLexerIDL(parent);
  else if (name == QLatin1String("JScript"))
    lexer = new QsciLexerJavaScript(parent);
  else if (name == QLatin1String("VBScript"))
    lexer = new KtExtLexerVBScript(parent);
  else if (name == QLatin1String("HTML"))
    lexer = new QsciLexerHTML(parent);
  // "Default" and any unknown name get no lexer; a lexer that is made belongs to parent.
  if (!lexer) return nullptr;
  // Typing aids keep the previous line's indentation only; the controller
  // does the brace outdenting itself.
  lexer->setAutoIndentStyle(QsciScintilla::AiMaintain);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  lexer->setDefaultFont(fixed);
  for (int style = 0; style < kStyleCount; ++style) {
    if (lexer->description(style).isEmpty()) continue;
    QFont font = fixed;
    // Only family and size come from the fixed font; bold and italic come from the lexer's own
    // default for that style.
    font.setBold(lexer->defaultFont(style).bold());
    font.setItalic(lexer->defaultFont(style).italic());
    lexer->setFont(font, style);
  }
  if (settings) ApplyColourOverrides(*lexer, name, *settings);
  return lexer;
}

QString LanguageColourKey(const QString& language, int style) {
  // Example: language "C", style 5 gives "Editor/C/Style5/Color".
  return QStringLiteral("Editor/%1/Style%2/Color").arg(language).arg(style);
}

QString LanguagePaperKey(const QString& language, int style) {
  return QStringLiteral("Editor/%1/Style%2/Paper").arg(language).arg(style);
}

}  // namespace qs::gui
