// The editor's text and its view on the editing widget: the language
// configuration in use, loading and saving the file's bytes without changing
// them, the line markers (marker 0 painted red, bookmarks) and the text
// queries the controller and the commands use.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QString>

class QSettings;

namespace qs::gui {

class KtExtSECCodeEdit : public QsciScintilla {
  Q_OBJECT
 public:
  // Marker 0 is painted red in the margin and ends a printed page; the
  // bookmarks use a marker of their own.
  static constexpr int kPageBreakMarker = 0;
  static constexpr int kBookmarkMarker = 1;

  // How the file's bytes are shown: UTF-8, the project code page, or one
  // character per byte (bytes that are neither), so that saving gives the
  // same bytes back.
  enum class Encoding { Utf8, ProjectCodePage, Bytes };

  explicit KtExtSECCodeEdit(QWidget* parent = nullptr);

  // Selects a language configuration ("C", "HTML", ..., "Default" for none).
  // False, keeping the current one, when the name is not known.
  bool SetLanguage(const QString& name);
  // As SetLanguage, then colours the whole text again.
  bool SetLanguageAndRefresh(const QString& name);
  const QString& LanguageName() const { return m_strLanguage; }
  // Where the user's colour overrides are read (null: none).
  void SetColourSettings(QSettings* settings) { m_pSettings = settings; }

  // Replaces the text with the file's contents; the text is then unmodified
  // and has no undo history. False (text unchanged) when it cannot be read.
  bool LoadFile(const QString& path, QString* error = nullptr);
  // Writes the text to a temporary file beside path and renames it over
  // path, so a failed save leaves path as it was. The text is unmodified
  // afterwards. False when it failed.
  bool SaveFile(const QString& path, QString* error = nullptr);
  Encoding FileEncoding() const { return m_encoding; }

  // Text queries (0-based lines; columns are display columns, tabs expanded).
  int LineCount() const;
  QString LineText(int line) const;  // without its line end
  bool IsLineBlank(int line) const;  // only blanks and tabs
  int LineStart(int line) const;     // position of the line's first character
  int LineEnd(int line) const;       // position before the line end
  int CaretPos() const;
  int AnchorPos() const;
  int CaretLine() const;
  int CaretColumn() const;
  int LineOf(int pos) const;
  int ColumnOf(int pos) const;
  // Selects anchor..caret (positions) and shows the caret.
  void SetSelectionPos(int anchor, int caret);

  bool HasMarker(int line, int marker) const;
  void SetMarker(int line, int marker, bool on);

  // The engine's find in text: from start, forward or backward, optionally
  // wrapping at the end; found gives position and length (length 0: none).
  bool FindInText(int start, const QString& text, bool forward, bool wrap, bool matchCase, bool wholeWord,
                  int& foundPos, int& foundLength) const;

 Q_SIGNALS:
  // A right click or the context-menu key, at a screen point.
  void contextMenuRequested(const QPoint& globalPos);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QByteArray EncodedText();
  int MarginWidth() const;

  QString m_strLanguage = QStringLiteral("Default");
  QSettings* m_pSettings = nullptr;
  Encoding m_encoding = Encoding::ProjectCodePage;
  bool m_bUtf8Bom = false;
};

}  // namespace qs::gui
