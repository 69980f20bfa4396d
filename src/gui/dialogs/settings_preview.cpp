#include "dialogs/settings_preview.h"

#include <QPainter>

#include "core/chart/chart_render.h"
#include "core/chart/glyphs.h"

namespace qs::gui {

namespace {

struct SampleBox {
  int left, top;
  const char* text;
  COLORREF ChartPreviewLook::*colour;
};
constexpr SampleBox kBoxes[] = {
    {20, 20, "Base class", &ChartPreviewLook::baseClass},
    {40, 50, "Derive class", &ChartPreviewLook::derivedClass},
    {60, 80, "Third component class", &ChartPreviewLook::componentClass},
};

void AddLine(ChartDrawing& drawing, int x1, int y1, int x2, int y2) {
  drawing.prims.push_back({ChartPrimKind::Line, 0, x1, y1, x2, y2, {}});
}

// A three-dimensional rectangle border as a dialog draws it: top-left
// colour along the top and left edges, bottom-right colour along the others.
void Draw3dRect(Canvas& canvas, int width, int height, COLORREF topLeft, COLORREF bottomRight) {
  canvas.FillRect({0, 0, width - 1, 1}, topLeft);
  canvas.FillRect({0, 0, 1, height - 1}, topLeft);
  canvas.FillRect({width - 1, 0, width, height}, bottomRight);
  canvas.FillRect({0, height - 1, width, height}, bottomRight);
}

}  // namespace

void LayoutChartPreview(const ChartPreviewLook& look, QSize size, ChartDrawing& drawing) {
  drawing.width = size.width();
  drawing.height = size.height();
  drawing.background = look.background;
  drawing.shadow = look.shadow;
  drawing.shadowSize = look.shadowSize;
  drawing.prims.clear();
  for (size_t i = 0; i < std::size(kBoxes); ++i) {
    const SampleBox& box = kBoxes[i];
    if (i > 0) {
      // Down from the box above, then right into this box's middle.
      const int x = box.left - 10;
      AddLine(drawing, x, box.top - 10, x, box.top + 10);
      AddLine(drawing, x, box.top + 10, box.left, box.top + 10);
    }
    drawing.prims.push_back({ChartPrimKind::Box, look.*box.colour, box.left, box.top,
                             box.left + kChartMinBoxWidth, box.top + kChartBoxHeight, box.text});
  }
}

QImage RenderChartPreview(const ChartPreviewLook& look, QSize size) {
  if (size.width() <= 0 || size.height() <= 0) return {};
  ChartDrawing drawing;
  LayoutChartPreview(look, size, drawing);
  Canvas canvas(size.width(), 0, size.height());
  const GlyphSet& glyphs = GlyphSet::Default();
  RenderChartBand(drawing, glyphs, canvas);
  Draw3dRect(canvas, size.width(), size.height(), 0x000000, 0xFFFFFF);

  QImage image = QImage(canvas.RowBytes(0), size.width(), size.height(), qsizetype(canvas.Stride()),
                        QImage::Format_BGR888)
                     .copy();
  if (!glyphs.Available()) {
    // Without the chart glyphs the names are written in the desktop's font.
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (const ChartPrim& p : drawing.prims)
      if (p.kind == ChartPrimKind::Box)
        painter.drawText(QRect(p.left + 10, p.top, p.right - p.left - 10, p.bottom - p.top),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromLatin1(p.text.data(), qsizetype(p.text.size())));
  }
  return image;
}

CChartPreview::CChartPreview(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("static1022"));
  setFixedSize(sizeHint());
}

// The drawing is 300 by 140; one pixel around it holds the outer line.
QSize CChartPreview::sizeHint() const { return QSize(300 + 2, 140 + 2); }

void CChartPreview::SetLook(const ChartPreviewLook& look) {
  m_look = look;
  ++m_nRepaints;
  update();
}

void CChartPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The drawing's sunken border is white at the bottom and right, which
  // vanishes on a light page; a line in the page's shadow colour around it
  // keeps the preview's edges visible on every side.
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.drawImage(1, 1, RenderChartPreview(m_look, size() - QSize(2, 2)));
}

}  // namespace qs::gui
