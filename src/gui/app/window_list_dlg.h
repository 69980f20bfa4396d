// The window list (dialog 133 "窗口"): the document windows of the document
// area, topmost first, with buttons to activate, save, close, minimise and
// arrange the chosen ones.
#pragma once

#include <QList>
#include <QPointer>

#include "support/resizable_dialog.h"

class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace qs::gui {

// Arranges the document windows of area that are not minimised: a cascade
// (cmd::WindowCascade), one above another (cmd::WindowTileHorz), side by
// side (cmd::WindowTileVert), or the minimised ones lined up along the
// bottom (cmd::WindowArrange). An area showing tabs goes back to showing
// the windows themselves first.
void ArrangeDocumentWindows(QMdiArea* area, int command);

class CWindowDlg : public CResizableDialog {
  Q_OBJECT
 public:
  // Control ids (object names "button<id>", "list1041").
  enum : int {
    IDC_WINDOWLIST = 1041,
    IDC_ACTIVATE = 1001,
    IDC_OK = 1,
    IDC_SAVE = 1209,
    IDC_CLOSEWINDOWS = 1027,
    IDC_CASCADE = 1025,
    IDC_TILEHORZ = 1217,
    IDC_TILEVERT = 1218,
    IDC_MINIMIZE = 1042,
  };

  explicit CWindowDlg(QMdiArea* client, QWidget* parent = nullptr);

  QListWidget* List() const { return m_pList; }
  QPushButton* Button(int id) const;
  // The window of each entry, in list order.
  QList<QMdiSubWindow*> Windows() const;
  QList<QMdiSubWindow*> SelectedWindows() const;

 public Q_SLOTS:
  void OnActivate();
  void OnSave();
  void OnCloseWindows();
  void OnMinimize();
  void OnCascade();
  void OnTileHorz();
  void OnTileVert();

 private:
  // Lists the windows topmost first and selects the active one.
  void FillWindowList();
  void SelectActive();
  // Enables the buttons by how many entries are selected.
  void UpdateButtons();
  void Refill();
  // Restores the selected windows, minimises the others and arranges them.
  void ArrangeSelected(int command);

  QMdiArea* m_pClient;
  QListWidget* m_pList = nullptr;
  QList<QPointer<QMdiSubWindow>> m_windows;
  QList<QPair<int, QPushButton*>> m_buttons;
};

}  // namespace qs::gui
