/*
 * Keeps one replaceable URL opener, defaulting to QDesktopServices::openUrl; SetUrlOpener swaps it
 * and returns the previous one.
 */
#include "base/desktop_open.h"

#include <QDesktopServices>

namespace qs::gui {

namespace {
UrlOpener& Opener() {
  static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return opener;
}
}  // namespace

// An empty opener makes every call return false.
bool OpenUrlWithDesktop(const QUrl& url) { return Opener() && Opener()(url); }

UrlOpener SetUrlOpener(UrlOpener opener) {
  UrlOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

}  // namespace qs::gui
