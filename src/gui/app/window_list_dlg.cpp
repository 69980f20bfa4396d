/*
 * Runs the window-list dialog over a QMdiArea and provides ArrangeDocumentWindows, which its
 * cascade and tile buttons use. The list is filled from the area's stacking order reversed,
 * topmost first. A parallel list of guarded pointers keeps row i matched to m_windows[i]. Each
 * button acts on SelectedWindows and then calls Refill, which rebuilds the list, selects the
 * active window and enables the buttons by the selection count. Arranging restores the selected
 * windows and minimises the rest first, because ArrangeDocumentWindows tiles only the windows that
 * are not minimised.
 */
#include "app/window_list_dlg.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

#include "base/command_ids.h"
#include "base/frame_services.h"

namespace qs::gui {

namespace {

// The document windows of area, topmost first.
QList<QMdiSubWindow*> TopmostFirst(QMdiArea* area) {
  QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::StackingOrder);
  // StackingOrder lists the topmost window last, so reversing puts it first.
  std::reverse(windows.begin(), windows.end());
  return windows;
}

// Lays out windows in equal bands across (vertical split) or down the area.
void TileInBands(QMdiArea* area, const QList<QMdiSubWindow*>& windows, bool sideBySide) {
  if (windows.isEmpty()) return;
  const QRect room = area->viewport()->rect();
  const int n = int(windows.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* window = windows[i];
    // A maximised window is restored first so that setGeometry can give it its band.
    if (window->isMaximized()) window->showNormal();
    QRect band;
    if (sideBySide) {
      // Each edge is computed from i and i+1, so the bands meet without gaps. For example, width
      // 100 and n=3 give 0..33, 33..66 and 66..100.
      const int x = room.width() * i / n, right = room.width() * (i + 1) / n;
      band = QRect(x, 0, right - x, room.height());
    } else {
      const int y = room.height() * i / n, bottom = room.height() * (i + 1) / n;
      band = QRect(0, y, room.width(), bottom - y);
    }
    window->setGeometry(band);
  }
}

}  // namespace

void ArrangeDocumentWindows(QMdiArea* area, int command) {
  // Tabs show one window at a time: arranging shows the windows themselves.
  if (area->viewMode() == QMdiArea::TabbedView) area->setViewMode(QMdiArea::SubWindowView);
  QList<QMdiSubWindow*> open, minimised;
  // Sorts every window into the open or the minimised list, keeping topmost-first order in both.
  for (QMdiSubWindow* window : TopmostFirst(area)) (window->isMinimized() ? minimised : open).append(window);
  switch (command) {
    case cmd::WindowCascade:
      // Qt's own cascade is used here; the open list is not passed to it.
      area->cascadeSubWindows();
      break;
    case cmd::WindowTileHorz:
      TileInBands(area, open, false);
      break;
    case cmd::WindowTileVert:
      TileInBands(area, open, true);
      break;
    case cmd::WindowArrange: {
      int x = 0;
      const int bottom = area->viewport()->height();
      // Places minimised windows left to right along the viewport's bottom edge, topmost first;
      // each one starts where the previous one's width ends.
      for (QMdiSubWindow* window : minimised) {
        window->move(x, bottom - window->height());
        x += window->width();
      }
      break;
    }
    // Any other command changes nothing beyond the view mode switch above.
    default:
      break;
  }
}

CWindowDlg::CWindowDlg(QMdiArea* client, QWidget* parent) : CResizableDialog(parent), m_pClient(client) {
  setObjectName(QStringLiteral("dialog133"));
  setWindowTitle(QStringLiteral("窗口"));
  resize(320, 236);

  auto* label = new QLabel(QStringLiteral("请选择一个窗口(&W):"), this);
  label->setGeometry(8, 8, 220, 16);
  m_pList = new QListWidget(this);
  m_pList->setObjectName(QStringLiteral("list1041"));
  m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_pList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_pList->setGeometry(8, 26, 212, 200);
  label->setBuddy(m_pList);
  AddAnchor(label, TOP_LEFT);
  AddAnchor(m_pList, TOP_LEFT, BOTTOM_RIGHT);

  struct ButtonDef {
    int id;
    const char* text;
  };
  const ButtonDef defs[] = {
      {IDC_ACTIVATE, "激活(&A)"},         {IDC_OK, "确定(&O)"},     {IDC_SAVE, "保存(&S)"},
      {IDC_CLOSEWINDOWS, "关闭窗口(&C)"}, {IDC_CASCADE, "平铺"},    {IDC_TILEHORZ, "水平排列(&H)"},
      {IDC_TILEVERT, "垂直排列(&V)"},     {IDC_MINIMIZE, "最小化"},
  };
  // Buttons are stacked down the right column in the order of defs, starting at the list's top and
  // 25 pixels apart.
  int y = 26;
  for (const ButtonDef& def : defs) {
    auto* button = new QPushButton(QString::fromUtf8(def.text), this);
    button->setObjectName(QStringLiteral("button%1").arg(def.id));
    button->setGeometry(228, y, 84, 23);
    // Auto-default is off, so pressing Enter goes only to OK, which is made the default below.
    button->setAutoDefault(false);
    y += 25;
    AddAnchor(button, TOP_RIGHT);
    m_buttons.append({def.id, button});
  }
  Button(IDC_OK)->setDefault(true);

  connect(Button(IDC_ACTIVATE), &QPushButton::clicked, this, &CWindowDlg::OnActivate);
  connect(Button(IDC_OK), &QPushButton::clicked, this, &QDialog::accept);
  connect(Button(IDC_SAVE), &QPushButton::clicked, this, &CWindowDlg::OnSave);
  connect(Button(IDC_CLOSEWINDOWS), &QPushButton::clicked, this, &CWindowDlg::OnCloseWindows);
  connect(Button(IDC_CASCADE), &QPushButton::clicked, this, &CWindowDlg::OnCascade);
  connect(Button(IDC_TILEHORZ), &QPushButton::clicked, this, &CWindowDlg::OnTileHorz);
  connect(Button(IDC_TILEVERT), &QPushButton::clicked, this, &CWindowDlg::OnTileVert);
  connect(Button(IDC_MINIMIZE), &QPushButton::clicked, this, &CWindowDlg::OnMinimize);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, &CWindowDlg::OnActivate);

  // Every button starts enabled; the selection rules apply from its first change.
  FillWindowList();
  SelectActive();
  connect(m_pList, &QListWidget::itemSelectionChanged, this, &CWindowDlg::UpdateButtons);
}

QPushButton* CWindowDlg::Button(int id) const {
  for (const auto& [buttonId, button] : m_buttons)
    if (buttonId == id) return button;
  return nullptr;
}

QList<QMdiSubWindow*> CWindowDlg::Windows() const {
  QList<QMdiSubWindow*> windows;
  // A row whose window has been destroyed gives null here, so the positions still match the list
  // rows.
  for (const QPointer<QMdiSubWindow>& window : m_windows) windows.append(window.data());
  return windows;
}

QList<QMdiSubWindow*> CWindowDlg::SelectedWindows() const {
  QList<QMdiSubWindow*> windows;
  for (int row = 0; row < m_pList->count(); ++row)
    if (m_pList->item(row)->isSelected() && m_windows[row]) windows.append(m_windows[row].data());
  return windows;
}

void CWindowDlg::FillWindowList() {
  // Signals are blocked so that clearing and refilling does not fire itemSelectionChanged partway
  // through.
  const QSignalBlocker block(m_pList);
  m_pList->clear();
  m_windows.clear();
  const int side = m_pList->fontMetrics().height();
  // Icons are sized to one line of the list's fixed-width font.
  m_pList->setIconSize(QSize(side, side));
  for (QMdiSubWindow* window : TopmostFirst(m_pClient)) {
    auto* item = new QListWidgetItem(window->windowIcon(), window->windowTitle(), m_pList);
    item->setToolTip(window->windowTitle());
    // Appended in the same order as the items, keeping row i and m_windows[i] together.
    m_windows.append(window);
  }
}

void CWindowDlg::SelectActive() {
  const QSignalBlocker block(m_pList);
  QMdiSubWindow* active = m_pClient->currentSubWindow();
  for (int row = 0; row < m_pList->count(); ++row) {
    const bool isActive = m_windows[row] == active;
    m_pList->item(row)->setSelected(isActive);
    // NoUpdate moves the current row without changing the selection that was just set.
    if (isActive) m_pList->setCurrentRow(row, QItemSelectionModel::NoUpdate);
  }
}

void CWindowDlg::UpdateButtons() {
  const int selected = int(m_pList->selectedItems().size());
  for (const auto& [id, button] : m_buttons) {
    switch (id) {
      case IDC_ACTIVATE:
        // For example, with two rows selected, Activate is off, Save, Close and Minimise are on,
        // and the arrange buttons are on; with one row selected, only the arrange buttons go off.
        button->setEnabled(selected == 1);
        break;
      case IDC_SAVE:
      case IDC_CLOSEWINDOWS:
      case IDC_MINIMIZE:
        button->setEnabled(selected >= 1);
        break;
      case IDC_CASCADE:
      case IDC_TILEHORZ:
      case IDC_TILEVERT:
        button->setEnabled(selected >= 2);
        break;
      default:
        break;
    }
  }
}

void CWindowDlg::Refill() {
  FillWindowList();
  SelectActive();
  UpdateButtons();
}

void CWindowDlg::OnActivate() {
  const QList<QMdiSubWindow*> selected = SelectedWindows();
  // A double-click while several rows are selected does nothing, because activation needs exactly
  // one window.
  if (selected.size() != 1) return;
  QMdiSubWindow* window = selected.front();
  // A minimised window is restored so that activating it also shows it.
  if (window->isMinimized()) window->showNormal();
  m_pClient->setActiveSubWindow(window);
  accept();
}

void CWindowDlg::OnSave() {
  for (QMdiSubWindow* window : SelectedWindows())
    if (auto* document = qobject_cast<DocumentWindow*>(window->widget())) document->SaveModified();
  // Refilled so the titles and selection reflect the saved state.
  Refill();
}

void CWindowDlg::OnCloseWindows() {
  QList<QMdiSubWindow*> selected = SelectedWindows();
  std::reverse(selected.begin(), selected.end());
  // A close request: the document's own save question decides.
  for (QMdiSubWindow* window : selected) window->close();
  // A window whose close was refused stays, so the rebuilt list shows what is still open.
  Refill();
}

void CWindowDlg::OnMinimize() {
  QList<QMdiSubWindow*> selected = SelectedWindows();
  std::reverse(selected.begin(), selected.end());
  // A window being minimised is activated on the way; it must not take
  // over the maximised state of the window that was active.
  const bool keep = m_pClient->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  m_pClient->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
  for (QMdiSubWindow* window : selected) window->showMinimized();
  // The option is put back to the value it had before this loop.
  m_pClient->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keep);
  Refill();
}

void CWindowDlg::ArrangeSelected(int command) {
  const QList<QMdiSubWindow*> selected = SelectedWindows();
  QWidget* viewport = m_pClient->viewport();
  // Updates are off while windows are restored, minimised and arranged, so the viewport paints
  // once at the end.
  viewport->setUpdatesEnabled(false);
  for (const QPointer<QMdiSubWindow>& window : m_windows) {
    // Windows destroyed since the list was filled are skipped.
    if (!window) continue;
    if (selected.contains(window.data()))
      window->showNormal();
    else
      window->showMinimized();
  }
  // At this point only the selected windows are not minimised, so only they are cascaded or tiled.
  ArrangeDocumentWindows(m_pClient, command);
  viewport->setUpdatesEnabled(true);
}

void CWindowDlg::OnCascade() { ArrangeSelected(cmd::WindowCascade); }
void CWindowDlg::OnTileHorz() { ArrangeSelected(cmd::WindowTileHorz); }
void CWindowDlg::OnTileVert() { ArrangeSelected(cmd::WindowTileVert); }

}  // namespace qs::gui
