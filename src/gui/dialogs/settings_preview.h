// The chart page's live preview of the chart's look: three sample boxes
// (base class, derived class, component class) with their connectors on the
// chart background, drawn by the chart renderer itself, shadows included,
// so the preview shows exactly what the next generation run draws.
#pragma once

#include <QFrame>
#include <QImage>
#include <QSize>

#include "core/chart/chart_layout.h"

namespace qs::gui {

struct ChartPreviewLook {
  COLORREF background = 0xFFFFFF;
  COLORREF baseClass = 0xC0C0C0;
  COLORREF derivedClass = 0xFFFFFF;
  COLORREF componentClass = 0xFFCC99;
  bool shadow = false;
  int shadowSize = 3;
};

// The sample drawing for a preview area of the size given, in the area's
// own coordinates: boxes (20, 20)-(200, 40), (40, 50)-(220, 70) and
// (60, 80)-(240, 100) joined by connectors.
void LayoutChartPreview(const ChartPreviewLook& look, QSize size, ChartDrawing& drawing);

// The preview area's picture: the sample drawing with a sunken border
// (black top and left, white bottom and right).
QImage RenderChartPreview(const ChartPreviewLook& look, QSize size);

// The preview area (frame control 1022): the picture, framed by a line in
// the page's shadow colour.
class CChartPreview : public QFrame {
  Q_OBJECT
 public:
  explicit CChartPreview(QWidget* parent = nullptr);

  // Takes the look and repaints.
  void SetLook(const ChartPreviewLook& look);
  const ChartPreviewLook& Look() const { return m_look; }
  // Repaints asked for so far.
  int RepaintCount() const { return m_nRepaints; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChartPreviewLook m_look;
  int m_nRepaints = 0;
};

}  // namespace qs::gui
