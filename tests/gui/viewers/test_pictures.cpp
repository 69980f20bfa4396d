/*
 * Supplies pictures for the picture view tests: a computed test pattern, a bitmap written row by
 * row through the core's BmpWriter, and a chart made by creating a sample project and running the
 * generator on it. FirstDifference compares two images on colour alone and reports the first
 * mismatch. SampleChartPath keeps its temporary folder and its result in function statics, so
 * generation runs at most once per process and its files last until exit.
 */
#include "test_pictures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "common/app_fixture.h"
#include "core/chart/bmp_writer.h"
#include "core/generator/generation_run.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"

namespace qs::gui::test {

QImage PatternImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x ^ (y * 3)) & 255));
  return image;
}

QString FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
        return QStringLiteral("pixel %1,%2: %3 != %4")
            .arg(x)
            .arg(y)
            .arg(a.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
            .arg(b.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
  return QString();
}

bool WriteCoreBmp(const QString& path, const QImage& image) {
  BmpWriter writer;
  if (!writer.Open(path.toStdString(), image.width(), image.height())) return false;
  // The buffer starts zeroed and only the first width*3 bytes are overwritten, so any extra bytes
  // of the row stay zero.
  std::vector<uint8_t> row(BmpRowSize(image.width()), 0);
  // Rows go from the image's last row up to its first, the bottom-up order BMP files store.
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Bytes are written blue, green, red for each pixel.
      row[size_t(x) * 3] = uint8_t(qBlue(pixel));
      row[size_t(x) * 3 + 1] = uint8_t(qGreen(pixel));
      row[size_t(x) * 3 + 2] = uint8_t(qRed(pixel));
    }
    if (!writer.WriteRow(row.data())) return false;
  }
  return writer.Commit();
}

QString SampleChartPath() {
  static QTemporaryDir dir;
  // The lambda runs once. A failed generation is cached as "" too, so later calls do not retry it.
  static QString chart = [] {
    ProjectSession session(std::string(QS_SOURCE_RESOURCES) + "/");
    if (!NewSampleProject(session, dir.filePath(QStringLiteral("Demo")).toStdString())) return QString();
    GenerationOptions options;
    options.projectDir = session.m_strProjectDir;
    options.language = 1002;
    if (!RunGeneration(session.WorkSpace(), options).Ok()) return QString();
    const QString path =
        QString::fromStdString(options.projectDir) + "Output_Eng/Htmls/Image2/A_Hierarchy_Chart.bmp";
    // A generation that reports success but leaves no chart still yields "".
    return QFileInfo::exists(path) ? path : QString();
  }();
  return chart;
}

}  // namespace qs::gui::test
