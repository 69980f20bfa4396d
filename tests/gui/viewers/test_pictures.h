// Pictures for the picture view tests, written by the core: a patterned
// bitmap and the sample library's hierarchy chart; the first pixel where two
// pictures differ.
#pragma once

#include <QImage>
#include <QString>

namespace qs::gui::test {

// A width x height picture whose every pixel differs from its neighbours.
QImage PatternImage(int width, int height);
// The first pixel where a and b differ (alpha aside), "" when they are equal.
QString FirstDifference(const QImage& a, const QImage& b);
// Writes image as a 24-bit bitmap with the core's bitmap writer.
bool WriteCoreBmp(const QString& path, const QImage& image);
// The sample library's hierarchy chart, generated once per test run (English
// pages) into a temporary project; "" when the generation failed.
QString SampleChartPath();

}  // namespace qs::gui::test
