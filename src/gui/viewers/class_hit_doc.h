// The picture document: the picture a picture window shows, the file it
// came from, and the picture waiting to take its place (chosen with File
// Open or written by Save As). Its views load the waiting picture when the
// document asks them to update.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "viewers/picture.h"

class QWidget;

namespace qs::gui {

// What the document's file dialogs answer: the chosen path and the index of
// the chosen filter (0 for the first).
struct PictureFileChoice {
  QString path;
  int filter = 0;
};
// Shows the open (open true) or save dialog with its title and classic
// filter text; false on Cancel.
using PictureFileChooser = std::function<bool(QWidget* owner, bool open, const QString& title,
                                              const QString& filter, PictureFileChoice& choice)>;
// Replaces the dialogs (tests); an empty function restores them. Returns the
// previous chooser.
PictureFileChooser SetPictureFileChooser(PictureFileChooser chooser);

// The message box of a failed load or save: caption "CPicture Error", a stop
// icon for file and format failures.
void ShowPictureError(QWidget* owner, const QString& text, PictureError kind);

class CClassHitDoc : public QObject {
  Q_OBJECT
 public:
  explicit CClassHitDoc(QObject* parent = nullptr) : QObject(parent) {}

  // Opens path: reads the picture at once. False with error (the message
  // text) when the file cannot be read or holds no readable picture.
  bool OnOpenDocument(const QString& path, QString& error);

  CPicture& Picture() { return m_picture; }
  const CPicture& Picture() const { return m_picture; }
  // The full path of the picture shown.
  QString PathName() const { return m_strPathName; }
  // The shown file's name, or "Default" when the path names none.
  QString Title() const;

  // The picture waiting to be loaded ("" when none).
  QString PendingPath() const { return m_strPendingPath; }
  void SetPendingPath(const QString& path) { m_strPendingPath = path; }
  // Loads the waiting picture in place of the shown one. The waiting path
  // is cleared either way, so a picture that cannot be read is reported
  // once and not tried again; on failure the shown picture stays.
  bool LoadPending(QString& error, PictureError* kind = nullptr);

  // File Open: the picture chosen in the open dialog replaces the shown one.
  void OnFileOpen(QWidget* owner);
  // Save As: writes the picture under the typed name with ".bmp" or ".ico"
  // (the chosen filter's) appended, then shows the written file. False when
  // cancelled or the file could not be written (the error is shown).
  bool OnFileSaveAs(QWidget* owner);
  // The path Save As writes for a typed name and a filter index.
  static QString SaveAsPath(const QString& typed, int filter);

  // Asks the views to update (they load a waiting picture).
  void UpdateAllViews() { Q_EMIT updateAllViews(); }

 Q_SIGNALS:
  void updateAllViews();

 private:
  CPicture m_picture;
  QString m_strPathName;
  QString m_strPendingPath;
};

}  // namespace qs::gui
