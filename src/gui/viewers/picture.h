// One picture file held for the picture view: loading (the format is told
// from the file's content, not its name), its size in pixels and in file
// bytes, drawing any part of it scaled into a rectangle, and writing it out
// as a bitmap or icon file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace qs::gui {

// Why a load or a save failed; the kinds differ in the message box's icon.
enum class PictureError {
  None,
  File,    // the file could not be opened, read or created
  Memory,  // the picture is too large to be held
  Format,  // the bytes are no picture of a format this program reads
};

class CPicture {
 public:
  // Largest decoded picture held, in bytes (32 bits per pixel).
  static constexpr qint64 kMaxImageBytes = qint64(1024) * 1024 * 1024;

  // Loads path. On failure the picture held so far stays as it is and
  // error and kind say why (error is the message-box text).
  bool Load(const QString& path, QString& error, PictureError* kind = nullptr);
  // Writes the picture to path: an icon read from an icon file writes an
  // icon file, every other picture a 24-bit bitmap file, whatever path's
  // extension. The file is replaced only when complete.
  bool SaveAsBitmap(const QString& path, QString& error) const;
  // Drops the picture.
  void Clear();

  bool IsNull() const { return m_image.isNull(); }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  QSize Size() const { return {m_nWidth, m_nHeight}; }
  // Length in bytes of the file it was loaded from.
  qint64 FileSize() const { return m_nSize; }
  // The format read ("bmp", "png", "ico", ...).
  const QByteArray& Format() const { return m_format; }
  const QImage& Image() const { return m_image; }

  // Draws the picture stretched into target, only the part of it inside
  // exposed. A reduced picture is scaled smoothly once per target size and
  // kept; an enlarged or 1:1 picture is drawn straight from the part of
  // the source that is exposed, so painting costs what is exposed, not
  // what the picture measures.
  void Render(QPainter& painter, const QRect& target, const QRect& exposed) const;
  // The whole picture stretched into target (printing).
  void RenderWhole(QPainter& painter, const QRect& target) const;

 private:
  QImage m_image;
  QByteArray m_format;
  int m_nWidth = 0;
  int m_nHeight = 0;
  qint64 m_nSize = 0;
  // The picture reduced to one target size, made on first use.
  mutable QImage m_scaled;
};

}  // namespace qs::gui
