// The editor document: the file a source editor shows, its title with the
// modified mark, opening, new, saving (Save As with its dialog), the save
// question, and the watch that notices changes made to the file by other
// programs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace qs::gui {

class CEditorWatch;
class KtExtSECCodeEdit;

class CEditCodeDoc : public QObject {
  Q_OBJECT
 public:
  // edit is the text every view of the document shows.
  explicit CEditCodeDoc(KtExtSECCodeEdit& edit, QObject* parent = nullptr);
  ~CEditCodeDoc() override;

  // The title without the modified mark; Title() adds "*" while modified.
  void SetTitle(const QString& title);
  QString Title() const;
  // Sets the text's modified flag and the document's.
  void SetModifiedFlag(bool modified = true);
  bool IsModified() const;

  // An empty document in the "C" language, named "QuillstackFile<n>".
  bool OnNewDocument();
  // Loads path in the language of its extension and watches it. False (and
  // error filled) when it cannot be read.
  bool OnOpenDocument(const QString& path, QString* error = nullptr);
  // Reloads a file changed on disk first, then writes the text to path
  // with the watch paused; the language follows path's extension. False
  // when writing failed (the file on disk is then unchanged).
  bool OnSaveDocument(const QString& path, QString* error = nullptr);
  // Stops watching the file.
  void OnCloseDocument();
  // The save question for a modified document: Yes saves, No discards,
  // Cancel (or a failed save) gives false.
  bool SaveModified();
  // Saves under path; with an empty path the Save As dialog asks for one.
  // With replace the document takes the new path and title.
  bool DoSave(const QString& path, bool replace = true);
  // Saves under the document's path (asks for one when it has none).
  bool DoFileSave();

  const QString& FilePath() const { return m_strFilePath; }
  bool IsChangedOnDisk() const { return m_bChangedOnDisk; }
  bool IsWatching() const;
  // The view's reload step: when the file changed on disk, load it again
  // (unsaved edits are discarded). A file that can no longer be read keeps
  // the text, marked modified. True when the text was reloaded.
  bool ReloadIfChangedOnDisk();
  // A notification of the file watcher (on the user-interface thread).
  void OnFileEvent(int flags, const QString& path);

 Q_SIGNALS:
  // The views refresh themselves (a pending reload happens now).
  void updateAllViews();
  void titleChanged();
  // The file changed on disk while the program was in the background: the
  // document's window comes to the front of the document area.
  void activateRequested();

 private:
  KtExtSECCodeEdit& m_edit;
  CEditorWatch* m_pWatch;
  QString m_strFilePath;
  QString m_strTitle;
  bool m_bChangedOnDisk = false;
  bool m_bModified = false;
};

// The Save As dialog's answer: the chosen path, "" for cancel. Tests install
// an answerer instead of the dialog (an empty function restores the dialog);
// the previous one is returned.
using SaveAsAnswerer = std::function<QString(const QString& proposedName)>;
SaveAsAnswerer SetSaveAsAnswerer(SaveAsAnswerer answerer);

}  // namespace qs::gui
