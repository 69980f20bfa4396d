/*
 * Configures the editing widget's VBScript scanner. It supplies two keyword lists, names the style
 * numbers the scanner uses, and picks a default colour, boldness and background per style, handing
 * each style it does not set back to QsciLexer. Unclosed strings are painted across the rest of
 * their line so an unterminated literal stands out.
 */
#include "editor/lexer_vbscript.h"

#include <QColor>
#include <QFont>

namespace qs::gui {

// Set numbers start at 1: set 1 is the language's statements, for the Keyword style, and set 2 its
// built-in functions, for Keyword2.
const char* KtExtLexerVBScript::keywords(int set) const {
  // The scanner compares lower-cased words.
  if (set == 1)
    return "and as byref byval call case class const dim do each else elseif empty end eqv erase error exit "
           "explicit false for function get goto if imp in is let like loop me mod new next not nothing null "
           "on option or preserve private property public randomize redim rem resume select set step stop "
           "sub "
           "then to true until wend while with xor";
  if (set == 2)
    return "abs array asc atn cbool cbyte ccur cdate cdbl chr cint clng cos createobject csng cstr date "
           "dateadd datediff datepart dateserial datevalue day eval exp filter fix formatcurrency "
           "formatdatetime formatnumber formatpercent getobject hex hour inputbox instr instrrev int isarray "
           "isdate isempty isnull isnumeric isobject join lbound lcase left len loadpicture log ltrim mid "
           "minute month monthname msgbox now oct replace rgb right rnd round rtrim scriptengine second sgn "
           "sin space split sqr strcomp string strreverse tan time timer timeserial timevalue trim typename "
           "ubound ucase vartype weekday weekdayname year";
  // Any other set, including 3 and 4, stays empty.
  return nullptr;
}

// The empty string returned for an unlisted number, such as 14, which the enum skips, marks that
// number as no style of this lexer.
QString KtExtLexerVBScript::description(int style) const {
  switch (style) {
    case Default:
      return QStringLiteral("Default");
    case Comment:
      return QStringLiteral("Comment");
    case Number:
      return QStringLiteral("Number");
    case Keyword:
      return QStringLiteral("Keyword");
    case String:
      return QStringLiteral("String");
    case Preprocessor:
      return QStringLiteral("Preprocessor");
    case Operator:
      return QStringLiteral("Operator");
    case Identifier:
      return QStringLiteral("Identifier");
    case Date:
      return QStringLiteral("Date");
    case UnclosedString:
      return QStringLiteral("Unclosed string");
    case Keyword2:
      return QStringLiteral("Function");
    case Keyword3:
      return QStringLiteral("Keyword set 3");
    case Keyword4:
      return QStringLiteral("Keyword set 4");
    case Constant:
      return QStringLiteral("Constant");
    case Label:
      return QStringLiteral("Label");
    case Error:
      return QStringLiteral("Error");
    case HexNumber:
      return QStringLiteral("Hexadecimal number");
    case BinNumber:
      return QStringLiteral("Binary number");
    default:
      return QString();
  }
}

// Numbers of every base and dates share one colour, keywords and preprocessor lines another, and
// both string styles a third.
QColor KtExtLexerVBScript::defaultColor(int style) const {
  switch (style) {
    case Comment:
      return QColor(0x00, 0x80, 0x00);
    case Number:
    case HexNumber:
    case BinNumber:
    case Date:
      return QColor(0x80, 0x00, 0x80);
    case Keyword:
    case Preprocessor:
      return QColor(0x00, 0x00, 0xff);
    case Keyword2:
      return QColor(0x00, 0x00, 0x80);
    case String:
    case UnclosedString:
      return QColor(0x80, 0x00, 0x00);
    case Error:
      return QColor(0xff, 0x00, 0x00);
    default:
      return QsciLexer::defaultColor(style);
  }
}

QFont KtExtLexerVBScript::defaultFont(int style) const {
  QFont font = QsciLexer::defaultFont(style);
  // Only statements are bold; functions in Keyword2 keep the base font.
  if (style == Keyword) font.setBold(true);
  return font;
}

bool KtExtLexerVBScript::defaultEolFill(int style) const {
  // Filling to the line end for UnclosedString lets the defaultPaper background below run to the
  // window's right edge.
  return style == UnclosedString || QsciLexer::defaultEolFill(style);
}

QColor KtExtLexerVBScript::defaultPaper(int style) const {
  if (style == UnclosedString) return QColor(0xe0, 0xc0, 0xe0);
  return QsciLexer::defaultPaper(style);
}

}  // namespace qs::gui
