// Colouring of VBScript files: the editing widget's own VBScript scanner
// ("vbscript") with the language's keywords and a colour per style.
#pragma once

#include <Qsci/qscilexer.h>

namespace qs::gui {

class KtExtLexerVBScript : public QsciLexer {
  Q_OBJECT
 public:
  // The scanner's style numbers.
  enum {
    Default = 0,
    Comment = 1,
    Number = 2,
    Keyword = 3,
    String = 4,
    Preprocessor = 5,
    Operator = 6,
    Identifier = 7,
    Date = 8,
    UnclosedString = 9,
    Keyword2 = 10,
    Keyword3 = 11,
    Keyword4 = 12,
    Constant = 13,
    Label = 15,
    Error = 16,
    HexNumber = 17,
    BinNumber = 18,
  };

  explicit KtExtLexerVBScript(QObject* parent = nullptr) : QsciLexer(parent) {}

  const char* language() const override { return "VBScript"; }
  const char* lexer() const override { return "vbscript"; }
  bool caseSensitive() const override { return false; }
  const char* keywords(int set) const override;
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  bool defaultEolFill(int style) const override;
  QColor defaultPaper(int style) const override;
};

}  // namespace qs::gui
