/*
 * Registers the "editor" document kind with two factories that build a source editor window, one
 * opening a file and one starting an empty document.
 */
#include "editor/editor_document_kind.h"

#include <QDir>

#include "base/frame_services.h"
#include "base/ui_language.h"
#include "editor/edit_code_doc.h"
#include "editor/edit_code_view.h"

namespace qs::gui {

void RegisterEditorDocumentKind() {
  DocumentKind kind;
  kind.name = QStringLiteral("editor");
  kind.open = [](const QString& path, QString& error) -> DocumentWindow* {
    auto* view = new CEditCodeView;
    QString reason;
    // A view that fails to open is deleted here, and error receives the native-style path plus the
    // reason's system text.
    if (!view->Document().OnOpenDocument(path, &reason)) {
      delete view;
      error = QStringLiteral("无法打开文档。\n%1\n%2")
                  .arg(QDir::toNativeSeparators(path), SystemErrorText(reason));
      return nullptr;
    }
    return view;
  };
  kind.create = []() -> DocumentWindow* {
    auto* view = new CEditCodeView;
    view->Document().OnNewDocument();
    return view;
  };
  RegisterDocumentKind(kind);
}

}  // namespace qs::gui
