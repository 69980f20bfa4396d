// The "picture" document kind: picture files open in a picture window.
#pragma once

#include <QStringList>

namespace qs::gui {

// The extensions the kind claims (lower case, with the dot): the formats of
// the picture window's open dialog and the common ones it also reads.
QStringList PictureDocumentExtensions();

void RegisterPictureDocumentKind();

}  // namespace qs::gui
