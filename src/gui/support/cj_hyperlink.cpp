#include "support/cj_hyperlink.h"

namespace qs::gui {

CCJHyperLink::CCJHyperLink(QWidget* parent) : CHyperLink(parent) {}

CCJHyperLink::CCJHyperLink(const QString& text, const QString& url, QWidget* parent)
    : CHyperLink(text, url, parent) {}

bool CCJHyperLink::OpenWithProgram(const QString& url) {
  // Success is judged by the process that was created, not by the call.
  qint64 pid = 0;
  return StartOpener(url, &pid) && pid > 0;
}

}  // namespace qs::gui
