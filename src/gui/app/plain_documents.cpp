/*
 * Implements read-only text and picture document windows and registers them as the "editor" and
 * "picture" document kinds. Each Open checks that the path is a file, reads it and returns a new
 * window; on failure it returns null with error set to the path and a reason on a second line, and
 * creates nothing. RegisterPlainDocumentKinds gives each kind its open function, gives the picture
 * kind its extension list, and gives only the editor kind a function for new empty documents.
 */
#include "app/plain_documents.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/gui_text.h"

namespace qs::gui {

namespace {

// Lays child over the whole of window with no margins; window takes ownership of the layout and
// the child.
void FillWith(QWidget* window, QWidget* child) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
}

// The name of the next new document: "QuillstackFile" and a number.
QString NextNewName() {
  // The counter is shared by every new text window and never goes back, so the first is
  // "QuillstackFile1" and the second "QuillstackFile2".
  static int count = 0;
  return QStringLiteral("QuillstackFile%1").arg(++count);
}

// What a path that names no file says.
QString NotAFileText(const QString& path) { return QStringLiteral("%1\n不是可以打开的文件。").arg(path); }

}  // namespace

CPlainTextWnd::CPlainTextWnd(const QString& name, QWidget* parent)
    : DocumentWindow(parent), m_strTitle(name) {
  m_pEdit = new QPlainTextEdit(this);
  m_pEdit->setObjectName(QStringLiteral("plainText"));
  m_pEdit->setReadOnly(true);
  m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_pEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  FillWith(this, m_pEdit);
  setWindowTitle(m_strTitle);
}

CPlainTextWnd* CPlainTextWnd::Open(const QString& path, QString& error) {
  const QFileInfo info(path);
  QFile file(path);
  // Directories and missing paths are refused before any open attempt, with the not-a-file text.
  if (!info.isFile()) {
    error = NotAFileText(path);
    return nullptr;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1\n%2").arg(path, file.errorString());
    return nullptr;
  }
  const QByteArray bytes = file.readAll();
  auto* wnd = new CPlainTextWnd(info.fileName());
  wnd->m_strPath = info.absoluteFilePath();
  // The whole file is read at once and decoded by FromProject into the edit.
  wnd->m_pEdit->setPlainText(FromProject(std::string_view(bytes.constData(), size_t(bytes.size()))));
  return wnd;
}

QString CPlainTextWnd::Text() const { return m_pEdit->toPlainText(); }

CPlainPictureWnd::CPlainPictureWnd(const QString& path, const QImage& image)
    : m_strPath(path), m_image(image) {
  // The label starts without a parent; setWidget makes the scroll area its owner.
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("picture"));
  label->setPixmap(QPixmap::fromImage(m_image));
  auto* area = new QScrollArea(this);
  area->setWidget(label);
  FillWith(this, area);
  setWindowTitle(Title());
}

CPlainPictureWnd* CPlainPictureWnd::Open(const QString& path, QString& error) {
  if (!QFileInfo(path).isFile()) {
    error = NotAFileText(path);
    return nullptr;
  }
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull()) {
    error = QStringLiteral("%1\n%2").arg(path, reader.errorString());
    return nullptr;
  }
  return new CPlainPictureWnd(QFileInfo(path).absoluteFilePath(), image);
}

QString CPlainPictureWnd::Title() const { return QFileInfo(m_strPath).fileName(); }

QStringList PictureExtensions() {
  return {QStringLiteral(".bmp"),  QStringLiteral(".dib"), QStringLiteral(".png"), QStringLiteral(".jpg"),
          QStringLiteral(".jpeg"), QStringLiteral(".gif"), QStringLiteral(".ico"), QStringLiteral(".xpm"),
          QStringLiteral(".xbm"),  QStringLiteral(".pbm"), QStringLiteral(".pgm"), QStringLiteral(".ppm")};
}

void RegisterPlainDocumentKinds() {
  // Each kind is registered only if its name is still free, so a kind registered earlier under the
  // same name is kept.
  if (!DocumentKindNamed(QStringLiteral("editor"))) {
    RegisterDocumentKind({QStringLiteral("editor"),
                          {},
                          [](const QString& path, QString& error) -> DocumentWindow* {
                            return CPlainTextWnd::Open(path, error);
                          },
                          []() -> DocumentWindow* { return new CPlainTextWnd(NextNewName()); }});
  }
  if (!DocumentKindNamed(QStringLiteral("picture"))) {
    RegisterDocumentKind({QStringLiteral("picture"),
                          PictureExtensions(),
                          [](const QString& path, QString& error) -> DocumentWindow* {
                            return CPlainPictureWnd::Open(path, error);
                          },
                          {}});
  }
}

}  // namespace qs::gui
