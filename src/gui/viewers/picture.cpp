#include "viewers/picture.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>

#include "viewers/picture_texts.h"

namespace qs::gui {

namespace {

// The wait cursor while a picture is read or written.
class WaitCursor {
 public:
  WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~WaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The reader's allocation limit raised to what a picture may hold while
// one picture is read (the library's default is far below a large chart).
class AllocationLimit {
 public:
  explicit AllocationLimit(int megabytes) : m_nOld(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(megabytes);
  }
  ~AllocationLimit() { QImageReader::setAllocationLimit(m_nOld); }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;

 private:
  int m_nOld;
};

QString FileText(const QString& path, const QString& reason) {
  return QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason;
}

QString ReadableFormats() {
  QStringList names;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) names << QString::fromLatin1(format);
  return names.join(QStringLiteral(", "));
}

// The size a bitmap file's header declares (invalid when it is no bitmap
// header).
QSize DeclaredBitmapSize(QIODevice& device) {
  const QByteArray head = device.peek(26);
  if (head.size() < 26 || !head.startsWith("BM")) return {};
  auto int32 = [&head](int at) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | uchar(head[at + i]);
    return qint32(value);
  };
  const qint32 width = int32(18), height = int32(22);
  if (width <= 0 || height == 0 || height == INT_MIN) return {};
  return {width, height < 0 ? -height : height};
}

bool TooLarge(const QSize& size) {
  return size.isValid() && qint64(size.width()) * size.height() * 4 > CPicture::kMaxImageBytes;
}

bool Fail(QString& error, PictureError* kind, PictureError what, const QString& text) {
  error = text;
  if (kind) *kind = what;
  return false;
}

}  // namespace

bool CPicture::Load(const QString& path, QString& error, PictureError* kind) {
  const WaitCursor wait;
  if (kind) *kind = PictureError::None;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Fail(error, kind, PictureError::File, FileText(path, file.errorString()));
  const qint64 size = file.size();
  // A bitmap header is read here first: the reader refuses very large
  // bitmaps before it tells their size.
  if (TooLarge(DeclaredBitmapSize(file)))
    return Fail(error, kind, PictureError::Memory, QString::fromUtf8(kMsgPictureNoMemory));
  // The content names the format, as for a picture read from memory: a
  // bitmap saved under an icon name still reads.
  const QByteArray format = QImageReader::imageFormat(&file);
  if (format.isEmpty())
    return Fail(
        error, kind, PictureError::Format,
        QString::fromUtf8(kMsgPictureUnreadable).arg(QDir::toNativeSeparators(path), ReadableFormats()));
  QImageReader reader(&file, format);
  if (TooLarge(reader.size()))
    return Fail(error, kind, PictureError::Memory, QString::fromUtf8(kMsgPictureNoMemory));
  QImage image;
  {
    const AllocationLimit limit(int(kMaxImageBytes / (1024 * 1024)));
    if (!reader.read(&image) || image.isNull())
      return Fail(
          error, kind, PictureError::Format,
          QString::fromUtf8(kMsgPictureUnreadable).arg(QDir::toNativeSeparators(path), ReadableFormats()) +
              QLatin1Char('\n') + reader.errorString());
  }
  // The two formats the painter draws fastest.
  const QImage::Format fast =
      image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  if (image.format() != fast) image = std::move(image).convertToFormat(fast);
  if (image.isNull()) return Fail(error, kind, PictureError::Memory, QString::fromUtf8(kMsgPictureNoMemory));

  m_image = std::move(image);
  m_format = format.toLower();
  m_nWidth = m_image.width();
  m_nHeight = m_image.height();
  m_nSize = size;
  m_scaled = QImage();
  return true;
}

void CPicture::Clear() { *this = CPicture(); }

bool CPicture::SaveAsBitmap(const QString& path, QString& error) const {
  const WaitCursor wait;
  const bool icon = m_format == "ico";
  QImage out = m_image;
  if (!icon && out.hasAlphaChannel()) {
    // A bitmap has no transparency: transparent parts become the white the
    // view shows behind them.
    QImage flat(out.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, out);
    painter.end();
    out = flat;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = FileText(path, file.errorString());
    return false;
  }
  QImageWriter writer(&file, icon ? "ico" : "bmp");
  if (!writer.write(out)) {
    error = FileText(path, writer.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = FileText(path, file.errorString());
    return false;
  }
  return true;
}

void CPicture::Render(QPainter& painter, const QRect& target, const QRect& exposed) const {
  if (m_image.isNull() || target.isEmpty()) return;
  const QRect visible = target & exposed;
  if (visible.isEmpty()) return;
  if (target.width() <= m_nWidth && target.height() <= m_nHeight && target.size() != m_image.size()) {
    // Reduced: scaled smoothly once for this size, then copied 1:1.
    if (m_scaled.size() != target.size())
      m_scaled = m_image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(visible.topLeft(), m_scaled, visible.translated(-target.topLeft()));
    return;
  }
  // 1:1 or enlarged: only the source pixels that cover the visible part,
  // each drawn as a block of whole device pixels when the factor is whole.
  const double sx = double(target.width()) / m_nWidth;
  const double sy = double(target.height()) / m_nHeight;
  const int x0 = std::clamp(int(std::floor((visible.left() - target.left()) / sx)), 0, m_nWidth);
  const int x1 = std::clamp(int(std::ceil((visible.right() + 1 - target.left()) / sx)), x0, m_nWidth);
  const int y0 = std::clamp(int(std::floor((visible.top() - target.top()) / sy)), 0, m_nHeight);
  const int y1 = std::clamp(int(std::ceil((visible.bottom() + 1 - target.top()) / sy)), y0, m_nHeight);
  if (x1 <= x0 || y1 <= y0) return;
  const QRectF dest(target.left() + x0 * sx, target.top() + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(dest, m_image, QRect(x0, y0, x1 - x0, y1 - y0));
  painter.restore();
}

void CPicture::RenderWhole(QPainter& painter, const QRect& target) const {
  if (m_image.isNull() || target.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, m_image);
  painter.restore();
}

}  // namespace qs::gui
