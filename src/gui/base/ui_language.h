// The program speaks Simplified Chinese also where the words are not its
// own: the toolkit's dialogs and standard buttons get Qt's Chinese catalogue,
// and the system's texts for file errors are put into Chinese.
#pragma once

#include <QString>

namespace qs::gui {

// Loads Qt's Simplified Chinese catalogue (qtbase_zh_CN from Qt's
// translations folder; Debian package qt6-translations-l10n) into the
// application, once. False when the catalogue is not installed: the toolkit
// then keeps its English words.
bool InstallToolkitTranslation();

// A system error text ("No such file or directory") in Chinese; texts it
// does not know are given back unchanged.
QString SystemErrorText(const QString& text);

}  // namespace qs::gui
