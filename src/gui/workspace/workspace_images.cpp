/*
 * Draws every workspace tree image and tab icon in code with QPainter and caches each list in a
 * function-local static, so the drawing runs once, on the first call, and later calls get the same
 * reference. Each tree list comes from MakeList, which turns a sequence of drawing callbacks into
 * icons in order, so an icon's index is its position in the initializer. Shape helpers such as
 * Folder, Page and Member only draw into a painter that Paint has already set up.
 */
#include "workspace/workspace_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace qs::gui {

namespace {

using Draw = std::function<void(QPainter&)>;

// Each icon is one pixmap filled transparent first, so only what draw paints shows; an empty draw
// gives a fully transparent icon of the same size.
QIcon Paint(int width, int height, const Draw& draw) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  draw(p);
  p.end();
  return QIcon(pixmap);
}

// The tab is drawn first and the body over it, so the body's outline covers the tab's lower edge;
// open narrows the body to 14 and adds a lighter slanted lid polygon on top.
void Folder(QPainter& p, bool open) {
  p.setPen(QColor(150, 110, 20));
  p.setBrush(QColor(240, 200, 80));
  p.drawRect(QRectF(3.5, 4.5, 7, 3));
  if (open) {
    p.drawRect(QRectF(3.5, 6.5, 14, 10));
    p.setBrush(QColor(255, 225, 120));
    QPolygonF lid({{5.5, 9.5}, {20.5, 9.5}, {17.5, 16.5}, {3.5, 16.5}});
    p.drawPolygon(lid);
  } else {
    p.drawRect(QRectF(3.5, 6.5, 16, 10));
  }
}

// A page with a folded corner; accent draws on its face.
void Page(QPainter& p, const QColor& accent, int mark) {
  QPainterPath page;
  page.moveTo(6.5, 2.5);
  page.lineTo(14.5, 2.5);
  page.lineTo(18.5, 6.5);
  page.lineTo(18.5, 18.5);
  page.lineTo(6.5, 18.5);
  page.closeSubpath();
  p.setPen(QColor(90, 90, 90));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.drawLine(QPointF(14.5, 2.5), QPointF(14.5, 6.5));
  p.drawLine(QPointF(14.5, 6.5), QPointF(18.5, 6.5));
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  // mark picks the symbol, and any value outside 0 to 4 leaves the face blank; the accent brush is
  // set with no pen, so the symbols have no outline.
  switch (mark) {
    case 0:  // lines of text
      // Three text lines, at y 9, 12 and 15.
      for (int y = 9; y <= 15; y += 3) p.drawRect(QRectF(8.5, y, 8, 1.2));
      break;
    case 1:  // a globe
      p.drawEllipse(QRectF(8.5, 8.5, 8, 8));
      break;
    case 2:  // a picture
      p.drawRect(QRectF(8, 9, 9, 7));
      // The green triangle goes over the accent rectangle, so the accent shows as the picture's
      // background.
      p.setBrush(QColor(60, 160, 60));
      p.drawPolygon(QPolygonF({{8, 16}, {11.5, 11}, {15, 16}}));
      break;
    case 3:  // a key
      p.drawEllipse(QRectF(8.5, 9.5, 4, 4));
      p.drawRect(QRectF(11.5, 11, 5, 1.5));
      break;
    case 4:  // a cog
      p.drawEllipse(QRectF(9, 9, 7, 7));
      // A white disk over the accent one leaves a ring.
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(11, 11, 3, 3));
      break;
  }
}

void Book(QPainter& p) {
  p.setPen(QColor(70, 40, 110));
  p.setBrush(QColor(150, 100, 200));
  p.drawRect(QRectF(5.5, 3.5, 12, 15));
  p.setBrush(QColor(255, 230, 120));
  p.drawRect(QRectF(8.5, 6.5, 6, 3));
}

void Root(QPainter& p, const QColor& colour) {
  // The outline is the colour darkened by 160; the second box, lightened by 130, is drawn last and
  // overlaps the first.
  p.setPen(colour.darker(160));
  p.setBrush(colour);
  p.drawRect(QRectF(4.5, 6.5, 12, 10));
  p.setBrush(colour.lighter(130));
  p.drawRect(QRectF(7.5, 3.5, 12, 10));
}

void ClassBox(QPainter& p) {
  p.setPen(QColor(120, 80, 0));
  p.setBrush(QColor(250, 180, 60));
  p.drawRect(QRectF(4.5, 5.5, 14, 9));
  p.drawLine(QPointF(4.5, 8.5), QPointF(18.5, 8.5));
}

// Members: a diamond for a function, a bar for a variable; protected
// members get a key, private ones a padlock.
void Member(QPainter& p, bool function, int access) {
  if (function) {
    p.setPen(QColor(110, 20, 110));
    p.setBrush(QColor(200, 80, 200));
    p.drawPolygon(QPolygonF({{10, 3}, {17, 9.5}, {10, 16}, {3, 9.5}}));
  } else {
    p.setPen(QColor(0, 90, 110));
    p.setBrush(QColor(60, 190, 220));
    p.drawRect(QRectF(3.5, 6.5, 13, 6));
  }
  // access 0, or any value other than 1 and 2, adds no overlay.
  if (access == 1) {  // protected
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 0));
    p.drawEllipse(QRectF(14, 11, 5, 5));
    p.drawRect(QRectF(17, 12.7, 5, 1.6));
  } else if (access == 2) {  // private
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the ellipse, drawn
    // unfilled as the shackle.
    p.drawArc(QRectF(15.5, 9.5, 5, 6), 0, 180 * 16);
    p.setBrush(QColor(220, 170, 40));
    p.drawRect(QRectF(14.5, 12.5, 7, 5));
  }
}

ImageList MakeList(int width, int height, const std::vector<Draw>& draws) {
  ImageList list;
  // One icon per callback, in order, so the positions in draws are the indexes the views use.
  list.reserve(draws.size());
  for (const Draw& d : draws) list.push_back(Paint(width, height, d));
  return list;
}

}  // namespace

const ImageList& FileViewImages() {
  // A lambda builds the list because it needs a change after MakeList; the language makes this
  // static's initialisation run once, even with several threads.
  static const ImageList images = [] {
    ImageList list = MakeList(23, 20,
                              {
                                  [](QPainter& p) { Folder(p, false); },
                                  [](QPainter& p) { Folder(p, true); },
                                  [](QPainter& p) { Page(p, QColor(120, 120, 120), 0); },
                                  [](QPainter& p) { Page(p, QColor(40, 90, 200), 0); },
                                  [](QPainter& p) { Root(p, QColor(90, 140, 220)); },
                              });
    // A folder item shows the open folder while it is selected.
    list[0].addPixmap(list[1].pixmap(23, 20), QIcon::Selected);
    return list;
  }();
  return images;
}

const ImageList& ClassViewImages() {
  static const ImageList images = MakeList(23, 19,
                                           {
                                               [](QPainter& p) { Root(p, QColor(90, 140, 220)); },
                                               [](QPainter&) {},
                                               [](QPainter&) {},
                                               [](QPainter& p) { ClassBox(p); },
                                               [](QPainter& p) { Member(p, true, 0); },
                                               [](QPainter& p) { Member(p, true, 1); },
                                               [](QPainter& p) { Member(p, true, 2); },
                                               [](QPainter& p) { Member(p, false, 0); },
                                               [](QPainter& p) { Member(p, false, 1); },
                                               [](QPainter& p) { Member(p, false, 2); },
                                           });
  return images;
}

const ImageList& OutputViewImages() {
  static const ImageList images = MakeList(23, 20,
                                           {
                                               [](QPainter& p) { Root(p, QColor(60, 160, 90)); },
                                               [](QPainter& p) { Book(p); },
                                               [](QPainter&) {},
                                               [](QPainter& p) { Page(p, QColor(40, 110, 210), 1); },
                                               [](QPainter& p) { Folder(p, false); },
                                               [](QPainter& p) { Page(p, QColor(200, 60, 60), 2); },
                                               [](QPainter& p) { Page(p, QColor(40, 150, 70), 0); },
                                               [](QPainter& p) { Page(p, QColor(200, 150, 0), 3); },
                                               [](QPainter& p) { Page(p, QColor(180, 40, 40), 4); },
                                               [](QPainter& p) { Page(p, QColor(60, 140, 220), 2); },
                                               [](QPainter& p) { Page(p, QColor(160, 160, 160), 0); },
                                           });
  return images;
}

const std::vector<QIcon>& WorkspaceTabIcons() {
  static const std::vector<QIcon> icons = [] {
    std::vector<QIcon> list;
    // Drawn at the tree images' size and shown at 16 by 16.
    list.push_back(Paint(23, 20, [](QPainter& p) {
      p.setPen(QColor(60, 60, 60));
      p.setBrush(QColor(250, 180, 60));
      p.drawRect(QRectF(7.5, 2.5, 8, 5));
      p.drawRect(QRectF(2.5, 12.5, 8, 5));
      p.drawRect(QRectF(12.5, 12.5, 8, 5));
      p.drawLine(QPointF(11.5, 7.5), QPointF(6.5, 12.5));
      p.drawLine(QPointF(11.5, 7.5), QPointF(16.5, 12.5));
    }));
    list.push_back(Paint(23, 20, [](QPainter& p) { ClassBox(p); }));
    list.push_back(Paint(23, 20, [](QPainter& p) { Folder(p, false); }));
    list.push_back(Paint(23, 20, [](QPainter& p) { Page(p, QColor(40, 110, 210), 1); }));
    return list;
  }();
  return icons;
}

}  // namespace qs::gui
