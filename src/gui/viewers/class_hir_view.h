// The picture window: one picture document (typically a class hierarchy
// chart) drawn at a zoom step, centred while it is smaller than the window
// and scrolled while it is larger; zoom in and out, File Open and Save As
// of the document, printing, and the picture's size in the status bar.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "base/frame_services.h"

class QAbstractScrollArea;
class QPainter;
class QPrinter;

namespace qs::gui {

class CClassHitDoc;
class CPictureArea;

// Where a picture of size picture goes in a window area of size client at
// zoom step zoom: steps 0 and up draw it (step + 1) times as large, steps
// below 0 divide it by (1 - step); a picture smaller than the area is
// centred. Fit-to-window stretches it over the whole area.
struct PicturePlacement {
  QRect target;         // the picture's rectangle, in unscrolled coordinates
  QSize content{0, 0};  // the scroll size (0 x 0 when fitted to the window)
  int x0 = 0;           // horizontal centring margin
  int y0 = 0;           // vertical centring margin
};
PicturePlacement PlacePicture(const QSize& client, const QSize& picture, int zoom, bool fitToWindow);

// Where a printed picture goes on a page of size page (device pixels) at
// dpi dots per inch: its size at 96 pixels per inch times the zoom step's
// factor, at the page's top left corner, reduced (keeping its proportions)
// to fit the page.
QRect PrintTarget(const QSize& picture, int zoom, int dpi, const QSize& page);

class CClassHirView : public DocumentWindow {
  Q_OBJECT
 public:
  static constexpr int kMinZoom = -50;
  static constexpr int kMaxZoom = 50;
  // What Left, Right, Up and Down scroll by.
  static constexpr int kScrollStep = 200;
  // Largest side of the zoomed picture (keeps every coordinate in range).
  static constexpr qint64 kMaxDrawnSide = qint64(1) << 30;

  explicit CClassHirView(QWidget* parent = nullptr);
  ~CClassHirView() override;

  // A window showing the picture file path; null with error (the message
  // text) when it cannot be read.
  static CClassHirView* Open(const QString& path, QString& error);

  // ---- DocumentWindow ----
  QString FilePath() const override;
  QString Title() const override;
  // A picture has no unsaved state; Save writes nothing (the picture file
  // is never replaced by a plain save), Save As writes the picture.
  bool Save() override { return true; }
  bool UpdateCommand(int id, bool& enabled, bool& checked) const override;
  bool ExecuteCommand(int id) override;

  CClassHitDoc& Document() const { return *m_pDoc; }
  QAbstractScrollArea* ScrollArea() const;

  // ---- zoom ----
  int ZoomStep() const { return m_nZoom; }
  bool IsFitToWindow() const { return m_bFitToWindow; }
  void SetFitToWindow(bool fit);
  bool CanZoomIn() const;
  bool CanZoomOut() const;
  // One step larger or smaller, keeping the picture point at the window's
  // centre where it is; in fit-to-window mode a message instead.
  void OnZoomIn();
  void OnZoomOut();

  // The placement for the current window area and zoom.
  PicturePlacement Placement() const;
  // The status pane's text: " %4d x %4d (%dKb) ".
  QString StatusText() const;

  // ---- printing ----
  void Print(bool withDialog);
  void PrintPreview();
  // Draws the picture on one page of printer.
  void PrintPicture(QPrinter& printer) const;

  // The document asks its views to update: load a waiting picture (the
  // zoom returns to step 0), else repaint.
  void OnUpdate();

 private:
  friend class CPictureArea;
  void OnDraw(QPainter& painter, const QRect& exposed) const;
  bool OnKey(int key, Qt::KeyboardModifiers modifiers);
  void UpdateScrollSizes();
  void SetZoom(int zoom);
  void UpdateWindowTitle();
  void ShowStatus();

  CClassHitDoc* m_pDoc = nullptr;
  CPictureArea* m_pArea = nullptr;
  int m_nZoom = 0;
  bool m_bFitToWindow = false;
};

}  // namespace qs::gui
