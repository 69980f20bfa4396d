// Printing an editor's text: the widget's own page formatting, with every
// line that carries marker 0 made the last line of its page.
#pragma once

#include <Qsci/qsciprinter.h>

#include <QList>

namespace qs::gui {

class CEditPrinter : public QsciPrinter {
 public:
  explicit CEditPrinter(PrinterMode mode = ScreenResolution) : QsciPrinter(mode) {}

  int printRange(QsciScintillaBase* qsb, QPainter& painter, int from = -1, int to = -1) override;
  int printRange(QsciScintillaBase* qsb, int from = -1, int to = -1) override;

  // The first line of each page of the last print (0-based).
  const QList<int>& PageFirstLines() const { return m_listPageLines; }

 private:
  QList<int> m_listPageLines;
};

// Where a page that starts at start and would naturally end before
// naturalEnd (positions) ends instead: after the first line from the
// page's first line on that carries marker 0, when that line ends before
// naturalEnd.
long PageEndAtMarker(const QsciScintillaBase& qsb, long start, long naturalEnd);

}  // namespace qs::gui
