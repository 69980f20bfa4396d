// Handing a file or an address to the program the desktop associates with
// it (the program's help file, pages of the output view, the maker's web
// site). One call serves them all, so tests can watch what would open.
#pragma once

#include <QUrl>
#include <functional>

namespace qs::gui {

// Opens url with the desktop's program for it; false when none took it.
bool OpenUrlWithDesktop(const QUrl& url);

// The call that hands a url to the desktop (QDesktopServices by default);
// tests install their own. Returns the previous one.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener);

}  // namespace qs::gui
