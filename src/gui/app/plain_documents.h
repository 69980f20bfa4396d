// Plain document windows that stand in for the editor and the picture view
// while those are not registered: a read-only text window (every extension
// no other kind names, and File New) and an image window (".bmp" and the
// other picture files). The real kinds replace them by name.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "base/frame_services.h"

class QLabel;
class QPlainTextEdit;

namespace qs::gui {

// A file shown as text in the project code page, read-only.
class CPlainTextWnd : public DocumentWindow {
  Q_OBJECT
 public:
  // A new, empty document named name ("QuillstackFile1").
  explicit CPlainTextWnd(const QString& name, QWidget* parent = nullptr);
  // Opens path; null with error filled when it cannot be read.
  static CPlainTextWnd* Open(const QString& path, QString& error);

  QString FilePath() const override { return m_strPath; }
  QString Title() const override { return m_strTitle; }
  QString Text() const;

 private:
  QPlainTextEdit* m_pEdit = nullptr;
  QString m_strPath;
  QString m_strTitle;
};

// A picture file shown at its size in a scrolling area.
class CPlainPictureWnd : public DocumentWindow {
  Q_OBJECT
 public:
  static CPlainPictureWnd* Open(const QString& path, QString& error);

  QString FilePath() const override { return m_strPath; }
  QString Title() const override;
  const QImage& Image() const { return m_image; }

 private:
  CPlainPictureWnd(const QString& path, const QImage& image);
  QString m_strPath;
  QImage m_image;
};

// The picture extensions of the "picture" kind (lower case, with the dot).
QStringList PictureExtensions();

// Registers "editor" and "picture" with the plain windows, each only when no
// kind of that name is registered yet.
void RegisterPlainDocumentKinds();

}  // namespace qs::gui
