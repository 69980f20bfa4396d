/*
 * A QScintilla editor that loads and saves files while keeping track of how they were encoded, and
 * wraps Scintilla messages for line, position, marker and search queries. LoadFile sorts the bytes
 * into ASCII, UTF-8 with or without a byte order mark, the project code page, or raw bytes held as
 * Latin-1. It feeds the editor UTF-8 and takes the file's first line-end style. EncodedText
 * reverses that choice on save and falls back to UTF-8 when the text no longer fits the encoding.
 * SaveFile writes through QSaveFile, so a failed write leaves the file on disk as it was.
 */
#include "editor/code_edit.h"

#include <Qsci/qscilexer.h>

#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/gui_text.h"
#include "editor/editor_language.h"

namespace qs::gui {

namespace {

bool IsAscii(const QByteArray& bytes) {
  // The cast is needed because char may be signed; a byte of 0x80 or above makes the text
  // non-ASCII.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  // The decoded text is unused; decoding the whole buffer is what sets the error flag for any
  // invalid sequence.
  const QString text = decoder(bytes);
  return !decoder.hasError();
}

std::string_view View(const QByteArray& bytes) {
  // A non-owning view: valid only while bytes lives.
  return std::string_view(bytes.constData(), size_t(bytes.size()));
}

// The line-end style of a text: the first line end found (LF when none).
int EolModeOf(const QByteArray& bytes) {
  const qsizetype at = bytes.indexOf('\n');
  const qsizetype cr = bytes.indexOf('\r');
  // "a\r\nb" has cr 1 and at 2, so CRLF; "a\rb\n" has cr 1 and at 3, so CR; "a\nb\r" has at before
  // cr, so LF.
  if (cr >= 0 && (at < 0 || cr < at))
    return cr + 1 == at ? QsciScintillaBase::SC_EOL_CRLF : QsciScintillaBase::SC_EOL_CR;
  return QsciScintillaBase::SC_EOL_LF;
}

}  // namespace

KtExtSECCodeEdit::KtExtSECCodeEdit(QWidget* parent) : QsciScintilla(parent) {
  // The document holds UTF-8, which LoadFile and EncodedText rely on when they pass raw bytes to
  // and from Scintilla.
  setUtf8(true);
  setEolMode(EolUnix);
  setAutoIndent(true);
  setTabWidth(4);
  setIndentationsUseTabs(true);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // No line numbers and no folding; one symbol margin for the markers.
  setMarginWidth(0, 0);
  setMarginWidth(2, 0);
  setMarginType(1, SymbolMargin);
  setMarginWidth(1, 16);
  // Only the page-break and bookmark markers show in margin 1; HasMarker uses the same bit
  // numbering.
  setMarginMarkerMask(1, (1 << kPageBreakMarker) | (1 << kBookmarkMarker));
  markerDefine(FullRectangle, kPageBreakMarker);
  setMarkerBackgroundColor(QColor(255, 0, 0), kPageBreakMarker);
  markerDefine(Rectangle, kBookmarkMarker);
  setMarkerBackgroundColor(QColor(0, 128, 255), kBookmarkMarker);
  setMarkerForegroundColor(QColor(0, 0, 128), kBookmarkMarker);
}

bool KtExtSECCodeEdit::SetLanguage(const QString& name) {
  if (!IsEditorLanguage(name)) return false;
  // The old lexer is fetched first and deleted only after the new one is installed; with no new
  // lexer the widget font goes back to the system fixed font.
  QsciLexer* old = lexer();
  setLexer(CreateEditorLexer(name, this, m_pSettings));
  if (!lexer()) setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  delete old;
  // The name changes only on success; an unknown name leaves both the lexer and the name as they
  // were.
  m_strLanguage = name;
  return true;
}

bool KtExtSECCodeEdit::SetLanguageAndRefresh(const QString& name) {
  if (!SetLanguage(name)) return false;
  // recolor restyles the whole document with the new lexer.
  recolor();
  return true;
}

bool KtExtSECCodeEdit::LoadFile(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = file.errorString();
    return false;
  }
  QByteArray utf8;
  // Reset because a previous load may have set it.
  m_bUtf8Bom = false;
  // Pure ASCII is kept as is but recorded as the project code page, so a later save goes through
  // ToProject and its round-trip check.
  if (IsAscii(bytes)) {
    m_encoding = Encoding::ProjectCodePage;
    utf8 = bytes;
  } else if (IsUtf8(bytes)) {
    m_encoding = Encoding::Utf8;
    m_bUtf8Bom = bytes.startsWith("\xEF\xBB\xBF");
    // The byte order mark is kept out of the editor's text and added back by EncodedText.
    utf8 = m_bUtf8Bom ? bytes.mid(3) : bytes;
  } else {
    const QString text = FromProject(View(bytes));
    // The code page is accepted only if encoding the decoded text again gives exactly the file's
    // bytes; otherwise each byte becomes one Latin-1 character so the bytes can be written back
    // unchanged.
    if (ToProject(text) == View(bytes)) {
      m_encoding = Encoding::ProjectCodePage;
      utf8 = text.toUtf8();
    } else {
      m_encoding = Encoding::Bytes;
      utf8 = QString::fromLatin1(bytes).toUtf8();
    }
  }
  const bool readOnly = isReadOnly();
  // Read-only is lifted for the load so the clear and append are not blocked, then restored.
  setReadOnly(false);
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData());
  // The line-end style comes from the file's bytes, so lines typed later match the file.
  SendScintilla(SCI_SETEOLMODE, EolModeOf(bytes));
  // The load itself cannot be undone, and the save point marks the freshly loaded text as
  // unmodified.
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETSAVEPOINT);
  setReadOnly(readOnly);
  return true;
}

QByteArray KtExtSECCodeEdit::EncodedText() {
  const auto* chars = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  // The bytes are copied straight out of Scintilla's buffer, SCI_GETLENGTH bytes long.
  const QByteArray utf8(chars, SendScintilla(SCI_GETLENGTH));
  // A text the file's encoding cannot hold is written in UTF-8 rather than
  // losing characters.
  if (m_encoding == Encoding::ProjectCodePage) {
    const QString text = QString::fromUtf8(utf8);
    const std::string bytes = ToProject(text);
    if (FromProject(bytes) == text) return QByteArray(bytes.data(), qsizetype(bytes.size()));
    // The switch to UTF-8 sticks for later saves; the BOM flag is still false from loading, so the
    // file gets no byte order mark.
    m_encoding = Encoding::Utf8;
  } else if (m_encoding == Encoding::Bytes) {
    const QString text = QString::fromUtf8(utf8);
    // Characters up to 0xFF map back to the bytes they were loaded from.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; }))
      return text.toLatin1();
    m_encoding = Encoding::Utf8;
  }
  return m_bUtf8Bom ? QByteArray("\xEF\xBB\xBF") + utf8 : utf8;
}

bool KtExtSECCodeEdit::SaveFile(const QString& path, QString* error) {
  const QByteArray bytes = EncodedText();
  QSaveFile file(path);
  // Unbuffered, so that a short write (a full disk, a size limit) shows in
  // the write's count: the commit alone does not notice it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (error) *error = file.errorString();
    return false;
  }
  if (file.write(bytes) != bytes.size()) {
    // errno is read right after the failed write, before any other call can change it.
    const int code = errno;
    if (error) *error = QString::fromLocal8Bit(std::strerror(code));
    file.cancelWriting();  // the temporary file is removed, path is untouched
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  // The save point moves only after a successful commit, so a failed save leaves the editor marked
  // modified.
  SendScintilla(SCI_SETSAVEPOINT);
  return true;
}

int KtExtSECCodeEdit::LineCount() const { return int(SendScintilla(SCI_GETLINECOUNT)); }

QString KtExtSECCodeEdit::LineText(int line) const {
  // A line out of range gives an empty string, so IsLineBlank is true for it.
  if (line < 0 || line >= LineCount()) return QString();
  QString text = QsciScintilla::text(line);
  while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
  return text;
}

bool KtExtSECCodeEdit::IsLineBlank(int line) const {
  const QString text = LineText(line);
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
}

// Positions are byte offsets into Scintilla's UTF-8 document, not QString indices.
int KtExtSECCodeEdit::LineStart(int line) const {
  return int(SendScintilla(SCI_POSITIONFROMLINE, (unsigned long)line));
}
int KtExtSECCodeEdit::LineEnd(int line) const {
  return int(SendScintilla(SCI_GETLINEENDPOSITION, (unsigned long)line));
}
int KtExtSECCodeEdit::CaretPos() const { return int(SendScintilla(SCI_GETCURRENTPOS)); }
int KtExtSECCodeEdit::AnchorPos() const { return int(SendScintilla(SCI_GETANCHOR)); }
int KtExtSECCodeEdit::LineOf(int pos) const {
  return int(SendScintilla(SCI_LINEFROMPOSITION, (unsigned long)pos));
}
int KtExtSECCodeEdit::ColumnOf(int pos) const {
  // Scintilla counts a tab up to the next tab stop (4 columns here).
  return int(SendScintilla(SCI_GETCOLUMN, (unsigned long)pos));
}
int KtExtSECCodeEdit::CaretLine() const { return LineOf(CaretPos()); }
int KtExtSECCodeEdit::CaretColumn() const { return ColumnOf(CaretPos()); }

void KtExtSECCodeEdit::SetSelectionPos(int anchor, int caret) {
  SendScintilla(SCI_SETSEL, (unsigned long)anchor, long(caret));
}

bool KtExtSECCodeEdit::HasMarker(int line, int marker) const {
  return (markersAtLine(line) & (1u << marker)) != 0;
}

void KtExtSECCodeEdit::SetMarker(int line, int marker, bool on) {
  // Returning early keeps markerAdd from putting the same marker on a line twice.
  if (HasMarker(line, marker) == on) return;
  if (on)
    markerAdd(line, marker);
  else
    markerDelete(line, marker);
}

bool KtExtSECCodeEdit::FindInText(int start, const QString& text, bool forward, bool wrap, bool matchCase,
                                  bool wholeWord, int& foundPos, int& foundLength) const {
  // The outputs are reset first, so any miss, including empty text, leaves -1 and 0.
  foundPos = -1;
  foundLength = 0;
  if (text.isEmpty()) return false;
  const QByteArray needle = text.toUtf8();
  const long length = SendScintilla(SCI_GETLENGTH);
  start = int(std::clamp<long>(start, 0, length));
  // The search flags and target set here stay changed on the editor after the call.
  SendScintilla(SCI_SETSEARCHFLAGS, (matchCase ? SCFIND_MATCHCASE : 0) | (wholeWord ? SCFIND_WHOLEWORD : 0));
  auto search = [&](long from, long to) {
    SendScintilla(SCI_SETTARGETSTART, (unsigned long)from);
    SendScintilla(SCI_SETTARGETEND, (unsigned long)to);
    if (SendScintilla(SCI_SEARCHINTARGET, uintptr_t(needle.size()), needle.constData()) < 0) return false;
    foundPos = int(SendScintilla(SCI_GETTARGETSTART));
    foundLength = int(SendScintilla(SCI_GETTARGETEND)) - foundPos;
    return true;
  };
  if (forward) return search(start, length) || (wrap && search(0, length));
  // A target whose start is past its end makes Scintilla search backwards. On a miss, the wrap
  // pass searches the whole document again: forward from 50 in a 100-byte text, the second pass
  // covers 0 to 100.
  return search(start, 0) || (wrap && search(length, 0));
}

void KtExtSECCodeEdit::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // The base handler is not called, so no built-in menu appears; the signal carries the screen
  // position.
  Q_EMIT contextMenuRequested(event->globalPos());
}

int KtExtSECCodeEdit::MarginWidth() const {
  // The left padding plus the width of every margin, including those set to 0.
  int width = int(SendScintilla(SCI_GETMARGINLEFT));
  const int margins = int(SendScintilla(SCI_GETMARGINS));
  for (int i = 0; i < margins; ++i) width += int(SendScintilla(SCI_GETMARGINWIDTHN, (unsigned long)i));
  return width;
}

void KtExtSECCodeEdit::paintEvent(QPaintEvent* event) {
  QsciScintilla::paintEvent(event);
  // A one-pixel line along the right edge of the margin.
  const int x = MarginWidth() - 1;
  // x is negative only when the padding and all margins are 0, and then no line is drawn.
  if (x < 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawLine(x, 0, x, viewport()->height());
}

}  // namespace qs::gui
