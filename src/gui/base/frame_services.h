// What the main frame offers to the views, documents and dialogs of the
// desktop program, and the base of every document window. Views and
// dialogs reach the running frame through Frame(); unit tests that build a
// single widget leave it null (or install a fake of their own).
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QSettings;
class QMdiArea;

namespace qs {
class ProjectSession;
}

namespace qs::gui {

class DocumentWindow;

class FrameServices {
 public:
  virtual ~FrameServices() = default;

  // The one project session of the program (project object, folders,
  // recent list).
  virtual ProjectSession& Session() = 0;
  // The program's settings (per-user INI file).
  virtual QSettings& Settings() = 0;
  // The main window (owner of dialogs and message boxes).
  virtual QWidget* MainWindow() = 0;

  // Re-analyses the project's headers and refreshes the class, hierarchy,
  // file and output views, in that order.
  virtual void RefreshProjectViews() = 0;
  virtual void ShowWorkspaceWindow(bool show) = 0;
  // Rebuilds only the output view of the workspace window from disk (after
  // a generation run or a help build); showTab also brings its tab to the
  // front.
  virtual void RefreshOutputView(bool showTab) { (void)showTab; }

  // Puts a file at the top of the program's recent-file list (a document
  // saved under a new name).
  virtual void AddToRecentFileList(const QString& path) { (void)path; }

  // Opens a file as a document (editor, chart picture; a project file opens
  // as the project). Null when nothing was opened.
  virtual DocumentWindow* OpenDocumentFile(const QString& path) = 0;
  // The document windows, topmost (active) first; the active one or null.
  virtual QList<DocumentWindow*> DocumentWindows() const = 0;
  virtual DocumentWindow* ActiveDocument() const = 0;

  // Status bar: pane 0 is the message pane; pane 1 the blank pane the
  // editor writes its "Ln %d, Col %d" into.
  virtual void SetPaneText(int pane, const QString& text) = 0;
  virtual void BeginProgress(const QString& text, int lower, int upper) = 0;
  virtual void SetProgressPos(int pos) = 0;
  virtual void EndProgress() = 0;

  // Flashes the main window until it has the focus. Safe to call from any
  // thread: the flashing itself runs on the user-interface thread.
  virtual void FlashUntilFocused() = 0;

  // The text the next activated editor view searches for (set by the class
  // view, consumed by the editor).
  virtual void SetPendingFind(const QString& text) = 0;
  // Returns true and the text once, clearing the pending state.
  virtual bool TakePendingFind(QString& text) = 0;
};

// The running program's frame, or null.
FrameServices* Frame();
void SetFrame(FrameServices* frame);

// Base of every document window in the document area (editor documents,
// chart pictures, plain viewers). The frame routes the command ids of
// base/command_ids.h to the active document window.
class DocumentWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentWindow(QWidget* parent = nullptr) : QWidget(parent) {}

  // Full path of the file ("" for a new, unsaved document).
  virtual QString FilePath() const = 0;
  // The window text (file name, with " *" or the document's own rule).
  virtual QString Title() const = 0;
  virtual bool IsModified() const { return false; }
  // Saves under its own path without asking; false when it failed.
  virtual bool Save() { return true; }
  // The framework's save question for a modified document (Yes saves, No
  // discards, Cancel stops). False when the user cancelled or saving failed.
  virtual bool SaveModified() { return true; }

  // Command routing: true when this window handles id; enabled and checked
  // tell the menu state.
  virtual bool UpdateCommand(int id, bool& enabled, bool& checked) const {
    (void)id;
    (void)enabled;
    (void)checked;
    return false;
  }
  // Runs id; false when this window does not handle it.
  virtual bool ExecuteCommand(int id) {
    (void)id;
    return false;
  }

 Q_SIGNALS:
  // The title or the modified state changed.
  void titleChanged();
};

// The document kinds the frame opens files with, chosen by the lower-cased
// extension with its dot (".cpp", ".bmp"); the first registered kind that
// names the extension wins, a kind with an empty list takes every
// extension no other kind names. Opening returns null and fills error when
// the file cannot be opened.
struct DocumentKind {
  QString name;            // "editor", "picture", ...
  QStringList extensions;  // lower case, with the dot
  std::function<DocumentWindow*(const QString& path, QString& error)> open;
  std::function<DocumentWindow*()> create;  // a new empty document; may be empty
};
void RegisterDocumentKind(const DocumentKind& kind);
// The kind for a path (null when none is registered).
const DocumentKind* DocumentKindFor(const QString& path);
// The kind of a name ("editor"); null when none is registered.
const DocumentKind* DocumentKindNamed(const QString& name);

}  // namespace qs::gui
