// Languages: chosen by the lower-cased extension, the colouring each one
// uses, the user's colour overrides, and HTML words outside tags.
#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerhtml.h>

#include <QTemporaryDir>
#include <QtTest>

#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "editor/code_edit.h"
#include "editor/edit_code_doc.h"
#include "editor/editor_language.h"

using namespace qs::gui;
using namespace qs::gui::test;

class LanguageTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The rows cover upper- and mixed-case extensions, which map like lower-case ones, and names
  // without a known extension, which get Default and no lexer; scanner is the lexer's own name.
  void languageByExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("scanner");  // the widget's scanner, "" for none
    QTest::newRow("upper-case CPP") << "Test.CPP"
                                    << "C"
                                    << "cpp";
    QTest::newRow("c") << "a.c"
                       << "C"
                       << "cpp";
    QTest::newRow("inl") << "a.inl"
                         << "C"
                         << "cpp";
    QTest::newRow("h") << "a.h"
                       << "C"
                       << "cpp";
    QTest::newRow("idl") << "a.idl"
                         << "IDL"
                         << "cpp";
    QTest::newRow("odl") << "a.ODL"
                         << "IDL"
                         << "cpp";
    QTest::newRow("java") << "a.java"
                          << "JScript"
                          << "cpp";
    QTest::newRow("vbs") << "a.vbs"
                         << "VBScript"
                         << "vbscript";
    QTest::newRow("frm") << "a.frm"
                         << "VBScript"
                         << "vbscript";
    QTest::newRow("dsm") << "a.dsm"
                         << "VBScript"
                         << "vbscript";
    QTest::newRow("htm") << "a.htm"
                         << "HTML"
                         << "hypertext";
    QTest::newRow("html") << "a.Html"
                          << "HTML"
                          << "hypertext";
    QTest::newRow("txt") << "a.txt"
                         << "Default"
                         << "";
    QTest::newRow("hxx") << "a.hxx"
                         << "Default"
                         << "";
    QTest::newRow("no extension") << "Makefile"
                                  << "Default"
                                  << "";
  }
  void languageByExtension() {
    QFETCH(QString, name);
    QFETCH(QString, language);
    QFETCH(QString, scanner);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteBytes(path, "x\n"));
    // The mapping is checked from the path alone first, then through opening the file, which must
    // apply the same language to the editor.
    QCOMPARE(EditorLanguageForPath(path), language);
    KtExtSECCodeEdit edit;
    CEditCodeDoc doc(edit);
    QVERIFY(doc.OnOpenDocument(path));
    QCOMPARE(edit.LanguageName(), language);
    // Default has no lexer, so lexer() is null and is compared as an empty string.
    QCOMPARE(edit.lexer() ? QString::fromLatin1(edit.lexer()->lexer()) : QString(), scanner);
  }

  // Each language colours its own keywords.
  void keywordStyles_data() {
    // style is the style at position 1, the second character, which lies inside each row's first
    // word: the 'n' of int, the 'b' of <b>.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::newRow("C") << "C"
                       << "int x;" << 5;
    QTest::newRow("IDL") << "IDL"
                         << "interface I;" << 5;
    QTest::newRow("JScript") << "JScript"
                             << "var x;" << 5;
    QTest::newRow("VBScript, any case") << "VBScript"
                                        << "Dim x" << 3;
    QTest::newRow("HTML") << "HTML"
                          << "<b>" << 1;
  }
  void keywordStyles() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(int, style);
    KtExtSECCodeEdit edit;
    QVERIFY(edit.SetLanguageAndRefresh(language));
    edit.setText(text);
    // Styling runs over the whole document, 0 to -1, before any style is read.
    edit.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    QCOMPARE(int(edit.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1UL)), style);
  }

  void unknownLanguageKeepsTheCurrentOne() {
    KtExtSECCodeEdit edit;
    QVERIFY(edit.SetLanguage("HTML"));
    // An unknown name returns false and leaves the HTML lexer in place; Default is then accepted
    // but removes the lexer.
    QVERIFY(!edit.SetLanguage("Pascal"));
    QCOMPARE(edit.LanguageName(), QString("HTML"));
    QVERIFY(qobject_cast<QsciLexerHTML*>(edit.lexer()));
    QVERIFY(edit.SetLanguage("Default"));
    QVERIFY(!edit.lexer());
  }

  void userColourOverrides() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("q.ini"), QSettings::IniFormat);
    // Keys are made per language and style number, so style 5 of C does not touch style 5 of IDL.
    settings.setValue(LanguageColourKey("C", 5), "#123456");
    settings.setValue(LanguagePaperKey("C", 5), "#fedcba");
    std::unique_ptr<QsciLexer> c(CreateEditorLexer("C", nullptr, &settings));
    QCOMPARE(c->color(5), QColor("#123456"));
    QCOMPARE(c->paper(5), QColor("#fedcba"));
    // Another language keeps its own colours.
    std::unique_ptr<QsciLexer> idl(CreateEditorLexer("IDL", nullptr, &settings));
    QVERIFY(idl->color(5) != QColor("#123456"));
    // The editor reads them from the frame's settings.
    FakeFrame frame;
    frame.Settings().setValue(LanguageColourKey("HTML", 1), "#00ff00");
    KtExtSECCodeEdit edit;
    // The settings are given before SetLanguage, so the lexer it builds reads the override.
    edit.SetColourSettings(&frame.Settings());
    QVERIFY(edit.SetLanguage("HTML"));
    QCOMPARE(edit.lexer()->color(1), QColor("#00ff00"));
  }

  // A tag name written in running text is plain text; inside a tag it is a
  // keyword (the tag style), and so are the brackets' neighbours.
  void htmlWordOutsideTagIsNotAKeyword() {
    KtExtSECCodeEdit edit;
    QVERIFY(edit.SetLanguage("HTML"));
    // Worked positions: the first 'table' is at 0, before any tag. The first line is 23 bytes with
    // its newline, so 'row table' starts at 23 and +4 lands on its 't' at 27. '<table' plus 1 and
    // '</table' plus 2 also land on a 't'.
    const QByteArray text = "table <table border=1>\nrow table\n</table>";
    edit.setText(QString::fromLatin1(text));
    edit.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    // The text is plain ASCII, so byte offsets from QByteArray::indexOf are also Scintilla
    // positions.
    auto styleAt = [&](qsizetype pos) {
      return int(edit.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, (unsigned long)pos));
    };
    QCOMPARE(styleAt(text.indexOf("table")), int(QsciLexerHTML::Default));
    QCOMPARE(styleAt(text.indexOf("<table") + 1), int(QsciLexerHTML::Tag));
    QCOMPARE(styleAt(text.indexOf("border")), int(QsciLexerHTML::Attribute));
    QCOMPARE(styleAt(text.indexOf("row table") + 4), int(QsciLexerHTML::Default));
    QCOMPARE(styleAt(text.indexOf("</table") + 2), int(QsciLexerHTML::Tag));
  }
};

static RegisterTest<LanguageTest> registerLanguageTest;
#include "language_test.moc"
