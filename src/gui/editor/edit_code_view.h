// The source editor window: one editor document shown in the document area.
// It routes the editor's commands, reloads the file when it changed on disk
// as soon as the window is activated, takes up the search the class view
// leaves behind, reports the caret in the status bar and prints.
#pragma once

#include "base/frame_services.h"

namespace qs::gui {

class CEditCodeDoc;
class KtExtController;
class KtExtSECCodeEdit;

class CEditCodeView : public DocumentWindow {
  Q_OBJECT
 public:
  explicit CEditCodeView(QWidget* parent = nullptr);
  ~CEditCodeView() override;

  // ---- DocumentWindow ----
  QString FilePath() const override;
  QString Title() const override;
  bool IsModified() const override;
  bool Save() override;
  bool SaveModified() override;
  bool UpdateCommand(int id, bool& enabled, bool& checked) const override;
  bool ExecuteCommand(int id) override;

  CEditCodeDoc& Document() const { return *m_pDoc; }
  KtExtSECCodeEdit& Edit() const { return *m_pEdit; }
  KtExtController& Controller() const { return *m_pController; }

  // The window became the active one: reload a file changed on disk, run a
  // pending search of the class view, report the caret.
  void OnActivateView();
  // The document asks its views to refresh: reload a file changed on disk.
  void OnUpdate();
  // The class view's hand-off after it opened a file here: search for the
  // pending text (match case) and select from the start of its line.
  bool OnEditFindPending();

  // Printing: the print dialog, the preview, or the default printer.
  void Print(bool withDialog = true);
  void PrintPreview();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ReloadIfChanged();
  void UpdateWindowTitle();
  void ShowStatus(const QString& text);
  void BringToFront();

  KtExtSECCodeEdit* m_pEdit = nullptr;
  KtExtController* m_pController = nullptr;
  CEditCodeDoc* m_pDoc = nullptr;
};

}  // namespace qs::gui
