/*
 * Prints an editor's text page by page with the widget's range formatting. Each page is first
 * measured without drawing, shortened so that it ends after the next line carrying marker 0, and
 * then drawn. Pages before the chosen first page are measured but not drawn, so later pages keep
 * their layout. The first line of each drawn page is recorded for PageFirstLines.
 */
#include "editor/edit_printer.h"

#include <QPainter>

#include "editor/code_edit.h"

namespace qs::gui {

long PageEndAtMarker(const QsciScintillaBase& qsb, long start, long naturalEnd) {
  using B = QsciScintillaBase;
  const long first = qsb.SendScintilla(B::SCI_LINEFROMPOSITION, (unsigned long)start);
  // The mask for marker 0 is 1 << 0 = 1; the search runs forward from the page's own first line,
  // so a marked first line ends the page after itself. It gives -1 when no later line is marked.
  const long marked = qsb.SendScintilla(B::SCI_MARKERNEXT, (unsigned long)first,
                                        long(1 << KtExtSECCodeEdit::kPageBreakMarker));
  if (marked < 0) return naturalEnd;
  const long lines = qsb.SendScintilla(B::SCI_GETLINECOUNT);
  const long end = marked + 1 < lines
                       ? qsb.SendScintilla(B::SCI_POSITIONFROMLINE, (unsigned long)(marked + 1))
                       : qsb.SendScintilla(B::SCI_GETLENGTH);
  return end < naturalEnd ? end : naturalEnd;
}

int CEditPrinter::printRange(QsciScintillaBase* qsb, int from, int to) {
  if (!qsb) return false;
  QPainter painter(this);
  return printRange(qsb, painter, from, to);
}

// from and to are 0-based lines, and a negative value means the text's first or last line. The
// list is cleared before anything else, so even a failed call leaves it empty.
int CEditPrinter::printRange(QsciScintillaBase* qsb, QPainter& painter, int from, int to) {
  using B = QsciScintillaBase;
  m_listPageLines.clear();
  if (!qsb) return false;
  const QRect page(0, 0, width(), height());
  long endPos = qsb->SendScintilla(B::SCI_GETLENGTH);
  const long startPos = from > 0 ? qsb->SendScintilla(B::SCI_POSITIONFROMLINE, (unsigned long)from) : 0;
  if (to >= 0) {
    const long toPos = qsb->SendScintilla(B::SCI_POSITIONFROMLINE, (unsigned long)(to + 1));
    if (toPos >= 0 && toPos < endPos) endPos = toPos;
  }
  // An empty range, e.g. from past the range's end, prints nothing.
  if (startPos >= endPos) return false;
  qsb->SendScintilla(B::SCI_SETPRINTMAGNIFICATION, (unsigned long)magnification());
  qsb->SendScintilla(B::SCI_SETPRINTWRAPMODE, (unsigned long)wrapMode());

  // A value of 0 means no page limit. Example: pages 3 to 4 of 6 measures pages 1 and 2 without
  // drawing, draws 3 and 4, then stops.
  const int firstPage = fromPage();
  const int lastPage = toPage();
  bool started = false;
  long pos = startPos;
  for (int number = 1; pos < endPos; ++number) {
    if (lastPage > 0 && number > lastPage) break;
    // Measure the page, then end it after a marked line.
    QRect area = page;
    formatPage(painter, false, area, number);
    const long natural = qsb->SendScintilla(B::SCI_FORMATRANGE, 0UL, &painter, area, pos, endPos);
    long pageEnd = PageEndAtMarker(*qsb, pos, natural);
    // When neither the marker nor the measurement advances, e.g. nothing fits on the page, the
    // page takes the rest of the range so that the loop ends.
    if (pageEnd <= pos) pageEnd = natural > pos ? natural : endPos;  // always move on
    if (firstPage == 0 || number >= firstPage) {
      // A new page is started only between drawn pages, never before the first one.
      if (started) newPage();
      started = true;
      area = page;
      formatPage(painter, true, area, number);
      qsb->SendScintilla(B::SCI_FORMATRANGE, 1UL, &painter, area, pos, pageEnd);
      m_listPageLines.append(int(qsb->SendScintilla(B::SCI_LINEFROMPOSITION, (unsigned long)pos)));
    }
    pos = pageEnd;
  }
  return true;
}

}  // namespace qs::gui
