/*
 * Holds the global frame pointer and a registry of document kinds. RegisterDocumentKind replaces a
 * kind of the same name in place, keeping its position, or else appends it. DocumentKindFor checks
 * kinds in registration order and returns the first that lists the path's extension; failing that,
 * it returns the first kind with an empty list.
 */
#include "base/frame_services.h"

#include <QFileInfo>
#include <vector>

namespace qs::gui {

namespace {
FrameServices* g_frame = nullptr;

std::vector<DocumentKind>& Kinds() {
  static std::vector<DocumentKind> kinds;
  return kinds;
}
}  // namespace

FrameServices* Frame() { return g_frame; }
void SetFrame(FrameServices* frame) { g_frame = frame; }

void RegisterDocumentKind(const DocumentKind& kind) {
  for (DocumentKind& existing : Kinds()) {
    if (existing.name == kind.name) {
      existing = kind;  // a later registration replaces the kind of that name
      return;
    }
  }
  Kinds().push_back(kind);
}

const DocumentKind* DocumentKindFor(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // For example, "Main.CPP" gives ".cpp"; a path with no suffix gives an empty string and can
  // match only the catch-all kind.
  const QString ext = suffix.isEmpty() ? QString() : "." + suffix;
  const DocumentKind* fallback = nullptr;
  for (const DocumentKind& kind : Kinds()) {
    if (kind.extensions.isEmpty()) {
      if (!fallback) fallback = &kind;
    } else if (!ext.isEmpty() && kind.extensions.contains(ext)) {
      return &kind;
    }
  }
  return fallback;
}

const DocumentKind* DocumentKindNamed(const QString& name) {
  for (const DocumentKind& kind : Kinds())
    if (kind.name == name) return &kind;
  return nullptr;
}

}  // namespace qs::gui
