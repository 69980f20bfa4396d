#include "viewers/picture_document_kind.h"

#include "base/frame_services.h"
#include "viewers/class_hir_view.h"

namespace qs::gui {

QStringList PictureDocumentExtensions() {
  // Metafiles (".emf", ".wmf") are claimed too: they cannot be shown, and
  // opening one says so instead of showing its bytes as text.
  return {QStringLiteral(".bmp"),  QStringLiteral(".dib"), QStringLiteral(".emf"),
          QStringLiteral(".gif"),  QStringLiteral(".ico"), QStringLiteral(".jpg"),
          QStringLiteral(".jpeg"), QStringLiteral(".png"), QStringLiteral(".wmf")};
}

void RegisterPictureDocumentKind() {
  DocumentKind kind;
  kind.name = QStringLiteral("picture");
  kind.extensions = PictureDocumentExtensions();
  kind.open = [](const QString& path, QString& error) -> DocumentWindow* {
    return CClassHirView::Open(path, error);
  };
  RegisterDocumentKind(kind);
}

}  // namespace qs::gui
