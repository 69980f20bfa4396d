// The "editor" document kind: every extension no other kind claims opens
// in a source editor window, and File New makes an empty one.
#pragma once

namespace qs::gui {

void RegisterEditorDocumentKind();

}  // namespace qs::gui
