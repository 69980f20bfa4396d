/*
 * Builds the program's main window and the frames that hold each document window in its tabbed
 * document area, next to the docked workspace window and the status bar. Menu and toolbar actions
 * carry their command id and run through ExecuteCommand, which lets the active document answer a
 * command before the frame's own handler table. UpdateCommandUI brings every action's enabled and
 * check state up to date from the same lookup: on each menu opening, on window activation, on
 * every handler change and on a 250 ms timer while the window is active. Closing a document window
 * asks its save question unless a "qs_noQuestion" property on its frame says not to. Create must
 * run once before the frame serves the session, and the destructor undoes that link.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/project_commands.h"
#include "app/quillstack_app.h"
#include "app/status_bar.h"
#include "app/window_list_dlg.h"
#include "base/command_ids.h"
#include "base/desktop_open.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "core/model/workspace.h"
#include "core/platform/support_defaults.h"
#include "core/project/project_messages.h"
#include "core/project/project_session.h"
#include "support/about_dlg.h"
#include "support/bug_report_dlg.h"
#include "support/tip_dlg.h"
#include "workspace/project_workspace_wnd.h"
#include "workspace/workspace_bar_width.h"

namespace qs::gui {

namespace {

// Longest window text kept for the project's list of open windows.
constexpr int kMaxWindowTitle = 256;
// How often the commands' states follow the program's state while the
// window is active, and the pause between two looks at the focus while the
// window is being flashed.
constexpr int kIdleUpdateMs = 250;
// Once FlashUntilFocused starts it, this timer calls StartFlashing every half second until the
// window is active or has had the focus.
constexpr int kFlashCheckMs = 500;

// The tip number the tip command starts from: the desktop-wide value, which
// the command reads but never writes.
constexpr char kSampleTipKey[] = "SampleTip/CurrentTip";

}  // namespace

// ---- CChildFrame ---------------------------------------------------------------

CChildFrame::CChildFrame(DocumentWindow* document, QWidget* parent) : QMdiSubWindow(parent) {
  // The frame is deleted once it has closed, and the document widget it holds goes with it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(document);
  setWindowTitle(document->Title());
  // A document without an icon of its own gets the style's file icon, so each tab shows one.
  setWindowIcon(document->windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileIcon)
                                                : document->windowIcon());
  // The lambda looks the document up again through Document(), which gives null when the frame no
  // longer holds a DocumentWindow.
  connect(document, &DocumentWindow::titleChanged, this, [this] {
    if (DocumentWindow* doc = Document()) setWindowTitle(doc->Title());
  });
  // The main window's keys (Ctrl+F4 adds files from a folder) come before
  // the window menu's own.
  if (QMenu* menu = systemMenu())
    for (QAction* action : menu->actions()) action->setShortcuts({});
}

// Null when the frame's widget is missing or is not a DocumentWindow.
DocumentWindow* CChildFrame::Document() const { return qobject_cast<DocumentWindow*>(widget()); }

void CChildFrame::ActivateFrame() {
  // Maximised even in tabbed view, so that switching to sub-window view shows the document full
  // size.
  showMaximized();
  if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
  // The document takes the focus (at once, or when the main window is next
  // activated): otherwise the window that had it last would come back to
  // the front when a dialog closes.
  if (QWidget* document = widget()) document->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  // DestroyDocument and CloseAllDocuments set this property, so those closes skip the save
  // question.
  if (!property("qs_noQuestion").toBool()) {
    DocumentWindow* document = Document();
    // A false answer from SaveModified ignores the event: the window stays open and close()
    // returns false to its caller.
    if (document && document->IsModified() && !document->SaveModified()) {
      event->ignore();
      return;
    }
  }
  QMdiSubWindow::closeEvent(event);
}

// ---- CMainFrame ------------------------------------------------------------------

CMainFrame::CMainFrame(CQuillstackApp& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
  setObjectName(QStringLiteral("frame128"));
  // The host exists from construction, so Host() is valid before Create runs.
  m_pHost = std::make_unique<CFrameProjectHost>(*this);
}

CMainFrame::~CMainFrame() {
  // The children go after this body: nothing they signal reaches the frame.
  m_bCreated = false;
  // Stops subWindowActivated, sent while the sub-windows are destroyed, from reaching the lambda
  // that uses this frame.
  if (m_pMdiArea) m_pMdiArea->disconnect(this);
  // The application watches the window (dropped files); not while it goes.
  removeEventFilter(&m_app);
  // Each link is cleared only while it still points at this frame, so a newer frame or host that
  // replaced it stays in place.
  if (Frame() == this) SetFrame(nullptr);
  if (&Session().Host() == m_pHost.get()) Session().SetHost(nullptr);
}

ProjectSession& CMainFrame::Session() { return m_app.Session(); }
QSettings& CMainFrame::Settings() { return m_app.Settings(); }

bool CMainFrame::Create() {
  // A second call does nothing and succeeds.
  if (m_bCreated) return true;
  // The whole screen, maximised.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  setWindowState(Qt::WindowMaximized);
  setWindowTitle(FrameTitle());

  m_menus = BuildMainMenu(this);
  // Each action's data holds its command id. Running it through ExecuteCommand checks the enabled
  // state again, so a key press on a stale action does nothing.
  for (QAction* action : m_menus.actions) {
    const int id = action->data().toInt();
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
  }
  // Every menu, submenus included, refreshes its actions just before it opens.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) ConnectMenuUpdates(menu);
  m_pToolBar = BuildMainToolBar(this, m_menus);

  m_wndStatusBar = new MySECCustomStatusBar(this);
  setStatusBar(m_wndStatusBar);

  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  m_pMdiArea = new QMdiArea(this);
  m_pMdiArea->setObjectName(QStringLiteral("mdiclient"));
  m_pMdiArea->setTabPosition(QTabWidget::South);
  m_pMdiArea->setDocumentMode(true);
  m_pMdiArea->setTabsMovable(true);
  setCentralWidget(m_pMdiArea);
  connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    UpdateCommandUI();
    // With the last window closed, the pane the windows write their caret
    // position or picture size into is emptied (checked once the closing
    // window has left the area).
    if (!window)
      QTimer::singleShot(0, this, [this] {
        // Runs on a zero timer so the closing window has left the list by then; the check makes
        // sure no window is left and the frame's parts still exist.
        if (m_pMdiArea && m_pMdiArea->subWindowList().isEmpty() && m_wndStatusBar)
          m_wndStatusBar->SetPaneText(MySECCustomStatusBar::PaneBlank,
                                      MySECCustomStatusBar::IndicatorText(MySECCustomStatusBar::PaneBlank));
      });
  });

  m_pWorkspaceBar = new QDockWidget(QStringLiteral("工程管理器"), this);
  m_pWorkspaceBar->setObjectName(QStringLiteral("bar2003"));
  m_pWorkspaceBar->setAllowedAreas(Qt::AllDockWidgetAreas);
  m_wndWorkspace = new ProjectWorkspaceWnd(m_pWorkspaceBar);
  m_pWorkspaceBar->setWidget(m_wndWorkspace);
  addDockWidget(Qt::LeftDockWidgetArea, m_pWorkspaceBar);
  // Uses the saved width, else the default. The default needs the bar and the workspace window,
  // which is why it comes after both are made.
  m_pWorkspaceWidth = new WorkspaceBarWidth(
      this, m_pWorkspaceBar,
      Settings().value(QString::fromLatin1(kWorkspaceWidthKey), DefaultWorkspaceWidth()).toInt());
  resizeDocks({m_pWorkspaceBar}, {m_pWorkspaceWidth->Width()}, Qt::Horizontal);

  // The frame's handlers go in first, then the project commands. SetCommandHandler replaces any id
  // already present, so a project command with the same id wins. With m_bCreated still false, none
  // of these calls refreshes the UI.
  RegisterFrameCommands();
  m_pProjectCommands = std::make_unique<CProjectCommands>(*this);
  m_pProjectCommands->Register();
  if (m_menus.recentFiles) {
    connect(m_menus.recentFiles, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFilesMenu);
    connect(&m_app, &CQuillstackApp::recentFilesChanged, this, &CMainFrame::FillRecentFilesMenu);
    FillRecentFilesMenu();
  }

  // With no saved layout, restoreState gets an empty array and leaves the layout built above as it
  // is.
  restoreState(Settings().value(QString::fromLatin1(kBarStateKey)).toByteArray());
  // The kept width wins over the one the layout stored.
  m_pWorkspaceWidth->SetWidth(m_pWorkspaceWidth->Width());
  // Tabbed view is forced after the restore, whatever the stored layout held.
  SetWorkbookMode(true);
  // Taken once from the stored tip settings; after this, only the tip dialog changes it.
  m_bTipsAtStartup = ReadTipState(Settings()).m_bShowTips != 0;

  // The session host and Frame() are installed before the flag is set and the first UI refresh
  // runs.
  Session().SetHost(m_pHost.get());
  SetFrame(this);
  m_bCreated = true;

  m_pIdleTimer = new QTimer(this);
  m_pIdleTimer->setInterval(kIdleUpdateMs);
  connect(m_pIdleTimer, &QTimer::timeout, this, [this] {
    // The timer keeps running but does no work while another window is active.
    if (!isActiveWindow()) return;
    UpdateCommandUI();
    m_wndStatusBar->UpdateKeyIndicators();
  });
  m_pIdleTimer->start();
  m_pFlashTimer = new QTimer(this);
  m_pFlashTimer->setInterval(kFlashCheckMs);
  // StartFlashing both starts the alert and, on later ticks, stops this timer once the window has
  // the focus.
  connect(m_pFlashTimer, &QTimer::timeout, this, &CMainFrame::StartFlashing);
  UpdateCommandUI();
  return true;
}

void CMainFrame::ConnectMenuUpdates(QMenu* menu) {
  connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
}

// ---- commands of the frame ----

void CMainFrame::RegisterFrameCommands() {
  // An empty enabled function makes the command always enabled; an empty checked function makes it
  // not checkable.
  auto add = [this](int id, std::function<void()> run, std::function<bool()> enabled = {},
                    std::function<bool()> checked = {}) {
    SetCommandHandler(id, {std::move(run), std::move(enabled), std::move(checked)});
  };
  auto hasDocument = [this] { return !m_pMdiArea->subWindowList().isEmpty(); };
  auto hasTwo = [this] { return m_pMdiArea->subWindowList().size() >= 2; };
  auto active = [this] { return ActiveDocument() != nullptr; };

  // File
  add(
      cmd::FileNew, [this] { m_app.FileNew(); },
      [] {
        // New is enabled only while a document kind named "editor" is registered with a create
        // function.
        const DocumentKind* kind = DocumentKindNamed(QStringLiteral("editor"));
        return kind && kind->create;
      });
  add(
      cmd::FileClose, [this] { RequestCloseDocument(ActiveDocument()); }, active);
  add(
      cmd::FileSave,
      [this] {
        if (DocumentWindow* document = ActiveDocument()) document->Save();
      },
      active);
  // The recent-file ids follow one another. With two files in the list, RecentFile1 and
  // RecentFile1+1 are enabled and the later ids are disabled.
  for (int i = 0; i < CQuillstackApp::kRecentFileCount; ++i)
    add(
        cmd::RecentFile1 + i, [this, i] { m_app.OpenRecentFile(i); },
        [this, i] { return i < m_app.RecentFiles().size(); });
  add(cmd::AppExit, [this] { close(); });

  // View
  add(
      cmd::ViewToolbar, [this] { m_pToolBar->setVisible(m_pToolBar->isHidden()); }, {},
      [this] { return !m_pToolBar->isHidden(); });
  add(
      cmd::ViewStatusBar, [this] { m_wndStatusBar->setVisible(m_wndStatusBar->isHidden()); }, {},
      [this] { return !m_wndStatusBar->isHidden(); });
  add(
      cmd::ViewWorkbook, [this] { SetWorkbookMode(!IsWorkbookMode()); }, {},
      [this] { return IsWorkbookMode(); });
  add(
      cmd::ViewFullScreen, [this] { EnterFullScreen(); }, {}, [this] { return m_bFullScreen; });
  add(
      cmd::ViewWorkspace, [this] { ShowWorkspaceWindow(m_pWorkspaceBar->isHidden()); }, {},
      [this] { return !m_pWorkspaceBar->isHidden(); });

  // Window
  add(
      cmd::WindowNext, [this] { m_pMdiArea->activateNextSubWindow(); }, hasTwo);
  add(
      cmd::WindowPrev, [this] { m_pMdiArea->activatePreviousSubWindow(); }, hasTwo);
  // Unlike FileClose, this closes the active window without the save question.
  add(
      cmd::WindowClose, [this] { DestroyDocument(ActiveDocument()); }, hasDocument);
  // One save question per modified document comes first; only when none was cancelled are all
  // windows closed, without asking again.
  add(cmd::WindowCloseAll, [this] {
    if (SaveAllModified()) CloseAllDocuments();
  });
  for (int id : {cmd::WindowTileHorz, cmd::WindowTileVert, cmd::WindowCascade, cmd::WindowArrange})
    add(
        id, [this, id] { ArrangeDocumentWindows(m_pMdiArea, id); }, hasDocument);
  add(cmd::WindowList, [this] { OnWindowList(); });

  // Help
  for (int id : {cmd::HelpFinder, cmd::HelpContents, cmd::HelpContext, cmd::HelpUsing})
    add(id, [this, id] { m_app.WinHelp(id); });
  add(cmd::TipOfTheDay, [this] { OnTipOfTheDay(); });
  // All four web commands open the same address.
  for (int id : {cmd::WebAuthor, cmd::WebHome, cmd::WebSupport, cmd::WebFaq})
    add(id, [this] { OpenWebSite(); });
  add(cmd::ProblemReport, [this] {
    CBugReportDlg dialog(this);
    dialog.exec();
  });
  add(cmd::AppAbout, [this] { OnAbout(); });
}

void CMainFrame::SetCommandHandler(int id, CommandHandler handler) {
  // Replaces any handler already installed for the id, then refreshes the actions once the frame
  // is created.
  m_handlers.insert(id, std::move(handler));
  if (m_bCreated) UpdateCommandUI();
}

void CMainFrame::RemoveCommandHandler(int id) {
  m_handlers.remove(id);
  if (m_bCreated) UpdateCommandUI();
}

bool CMainFrame::HasCommandHandler(int id) const { return m_handlers.contains(id); }

bool CMainFrame::UpdateCommand(int id, bool& enabled, bool& checked) const {
  // Both outputs start false, so an unhandled id reads as disabled and unchecked.
  enabled = false;
  checked = false;
  if (const DocumentWindow* document = ActiveDocument())
    if (document->UpdateCommand(id, enabled, checked)) return true;
  auto it = m_handlers.constFind(id);
  if (it == m_handlers.constEnd()) return false;
  // Example: ViewToolbar has no enabled function, so it is enabled; its checked function reports
  // whether the toolbar is shown.
  enabled = !it->enabled || it->enabled();
  checked = it->checked && it->checked();
  return true;
}

bool CMainFrame::ExecuteCommand(int id) {
  bool enabled = false, checked = false;
  // A disabled or unknown command returns false before anything runs.
  if (!UpdateCommand(id, enabled, checked) || !enabled) return false;
  DocumentWindow* document = ActiveDocument();
  bool docEnabled = false, docChecked = false;
  // The same choice UpdateCommand made: the document runs the command when it handles the id,
  // otherwise the frame's handler runs.
  if (document && document->UpdateCommand(id, docEnabled, docChecked)) {
    document->ExecuteCommand(id);
  } else {
    // The handler may replace itself while it runs.
    const CommandHandler handler = m_handlers.value(id);
    if (handler.run) handler.run();
  }
  // The command may have changed state, such as a toggle or a closed window, so every action is
  // refreshed afterwards.
  UpdateCommandUI();
  return true;
}

void CMainFrame::UpdateCommandUI() {
  if (!m_bCreated) return;
  for (QAction* action : m_menus.actions) {
    const int id = action->data().toInt();
    bool enabled = false, checked = false;
    // The enabled state comes from the document or the frame. Whether an action can carry a check
    // mark comes from the frame's handler alone, so a command only the document handles shows no
    // check mark.
    UpdateCommand(id, enabled, checked);
    const auto it = m_handlers.constFind(id);
    const bool checkable = it != m_handlers.constEnd() && bool(it->checked);
    // Each property is set only when it differs, so unchanged actions send no change signals on
    // each timer tick.
    if (action->isCheckable() != checkable) action->setCheckable(checkable);
    if (action->isEnabled() != enabled) action->setEnabled(enabled);
    if (checkable && action->isChecked() != checked) action->setChecked(checked);
  }
  UpdateFrameTitle();
}

QAction* CMainFrame::CommandAction(int id) const { return m_menus.Action(id); }

// ---- title ----

QString CMainFrame::FrameTitle() const {
  const ProjectSession& session = m_app.Session();
  if (!session.IsProjectOpen()) return FromUtf8(kMainTitleNoProject);
  // The project's name with the title suffix, converted from its path form; without an open
  // project, the fixed no-project title.
  return FromPath(session.m_strProjectName) + FromUtf8(kMainTitleSuffix);
}

void CMainFrame::UpdateFrameTitle() {
  const QString title = FrameTitle();
  // Set only when it changed, since this runs on every UI refresh.
  if (windowTitle() != title) setWindowTitle(title);
}

// ---- services ----

void CMainFrame::RefreshProjectViews() {
  // The project's headers are analysed again before the workspace views redraw from them.
  Session().AnalyseProjectHeaders();
  if (m_wndWorkspace) m_wndWorkspace->RefreshAllViews();
}

void CMainFrame::RefreshOutputView(bool showTab) {
  if (!m_wndWorkspace) return;
  m_wndWorkspace->RefreshOutputView();
  // Optionally brings the output tab to the front after refreshing it.
  if (showTab) m_wndWorkspace->setCurrentIndex(ProjectWorkspaceWnd::kOutputTab);
}

void CMainFrame::ShowWorkspaceWindow(bool show) {
  if (!m_pWorkspaceBar) return;
  // Changes the bar only when its state differs from the one asked for.
  if (show && m_pWorkspaceBar->isHidden())
    m_pWorkspaceBar->show();
  else if (!show && !m_pWorkspaceBar->isHidden())
    m_pWorkspaceBar->hide();
}

void CMainFrame::AddToRecentFileList(const QString& path) { m_app.AddToRecentFileList(path); }

DocumentWindow* CMainFrame::OpenDocumentFile(const QString& path) { return m_app.OpenDocumentFile(path); }

QList<CChildFrame*> CMainFrame::ChildFrames() const {
  QList<CChildFrame*> frames;
  if (!m_pMdiArea) return frames;
  // StackingOrder lists the topmost window last; walking it backwards puts the topmost first.
  // Sub-windows that are not CChildFrame are left out.
  const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::StackingOrder);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (auto* frame = qobject_cast<CChildFrame*>(*it)) frames.append(frame);
  return frames;
}

QList<DocumentWindow*> CMainFrame::DocumentWindows() const {
  QList<DocumentWindow*> documents;
  for (CChildFrame* frame : ChildFrames())
    if (DocumentWindow* document = frame->Document()) documents.append(document);
  return documents;
}

DocumentWindow* CMainFrame::ActiveDocument() const {
  if (!m_pMdiArea) return nullptr;
  auto* frame = qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow());
  // The document area can come out of its window's first activation (the
  // window shown with a document in it and a dialog over it, as at start-up)
  // with none of its windows active, while the topmost is shown and typed
  // in: that one is the active document.
  if (!frame) {
    // With no current sub-window, the topmost frame stands in. Null only when the area holds no
    // document window at all.
    const QList<CChildFrame*> frames = ChildFrames();
    if (!frames.isEmpty()) frame = frames.front();
  }
  return frame ? frame->Document() : nullptr;
}

void CMainFrame::SetPaneText(int pane, const QString& text) {
  if (m_wndStatusBar) m_wndStatusBar->SetPaneText(pane, text);
}
void CMainFrame::BeginProgress(const QString& text, int lower, int upper) {
  if (m_wndStatusBar) m_wndStatusBar->BeginProgress(text, lower, upper);
}
void CMainFrame::SetProgressPos(int pos) {
  if (m_wndStatusBar) m_wndStatusBar->SetProgressPos(pos);
}
void CMainFrame::EndProgress() {
  if (m_wndStatusBar) m_wndStatusBar->EndProgress();
}

void CMainFrame::FlashUntilFocused() {
  // The flag is cleared before the queued call, so a focus that arrives afterwards stops the
  // flashing on the next check.
  m_bFocusReceived = false;
  // Called from the file watchers' threads: the flashing runs on the
  // user-interface thread (and not at all once the frame is gone).
  QMetaObject::invokeMethod(this, &CMainFrame::StartFlashing, Qt::QueuedConnection);
}

void CMainFrame::StartFlashing() {
  // Example: a file watcher calls in while another program is active. The first call alerts and
  // starts the timer; each 500 ms tick returns here; activation sets the flag, and the next tick
  // stops the timer.
  if (m_bFocusReceived || isActiveWindow()) {
    if (m_pFlashTimer) m_pFlashTimer->stop();
    return;
  }
  if (m_pFlashTimer && !m_pFlashTimer->isActive()) {
    // A zero duration keeps the alert going until the window is activated.
    QApplication::alert(this, 0);
    // The alert and the timer start only when the timer is not already running, so repeated calls
    // do not alert again.
    m_pFlashTimer->start();
  }
}

// Reads as flashing exactly while the watching timer runs.
bool CMainFrame::IsFlashing() const { return m_pFlashTimer && m_pFlashTimer->isActive(); }

void CMainFrame::SetPendingFind(const QString& text) {
  m_strPendingFind = text;
  m_bPendingFind = true;
}

bool CMainFrame::TakePendingFind(QString& text) {
  // The pending text is handed out once: taking it clears both the text and the flag.
  if (!m_bPendingFind) return false;
  text = m_strPendingFind;
  m_strPendingFind.clear();
  m_bPendingFind = false;
  return true;
}

const ComponentRegistry& CMainFrame::ComponentLibraries() const { return m_app.Session().Registry(); }

std::string CMainFrame::GetComponentFile(int id) const { return ComponentLibraries().GetComponentFile(id); }

// ---- document windows ----

CChildFrame* CMainFrame::FrameOf(const DocumentWindow* document) const {
  if (!document) return nullptr;
  for (CChildFrame* frame : ChildFrames())
    if (frame->Document() == document) return frame;
  return nullptr;
}

CChildFrame* CMainFrame::AddDocumentWindow(DocumentWindow* document) {
  if (!document || !m_pMdiArea) return nullptr;
  // A document already in a frame is only brought to the front, never framed twice.
  if (CChildFrame* existing = FrameOf(document)) {
    existing->ActivateFrame();
    return existing;
  }
  auto* frame = new CChildFrame(document);
  // addSubWindow takes the frame into the area; ActivateFrame then maximises it and makes it
  // current.
  m_pMdiArea->addSubWindow(frame);
  frame->ActivateFrame();
  UpdateCommandUI();
  return frame;
}

void CMainFrame::ActivateDocument(DocumentWindow* document) {
  if (CChildFrame* frame = FrameOf(document)) frame->ActivateFrame();
}

bool CMainFrame::RequestCloseDocument(DocumentWindow* document) {
  CChildFrame* frame = FrameOf(document);
  if (!frame) return false;
  // close() returns false when the frame ignored its close event, that is, when the user cancelled
  // the save question.
  const bool closed = frame->close();
  UpdateCommandUI();
  return closed;
}

void CMainFrame::DestroyDocument(DocumentWindow* document) {
  if (CChildFrame* frame = FrameOf(document)) {
    // The property makes the frame's closeEvent skip the save question.
    frame->setProperty("qs_noQuestion", true);
    frame->close();
  }
  UpdateCommandUI();
}

void CMainFrame::CloseAllDocuments() {
  // ChildFrames returns a list built before the loop starts, so closing windows does not disturb
  // the walk.
  for (CChildFrame* frame : ChildFrames()) {
    frame->setProperty("qs_noQuestion", true);
    frame->close();
  }
  UpdateCommandUI();
}

bool CMainFrame::SaveModifiedDocuments() {
  for (DocumentWindow* document : DocumentWindows()) {
    if (!document->IsModified()) continue;
    // A document with a path is saved quietly. A new document, or a failed save, falls through to
    // its question.
    if (!document->FilePath().isEmpty() && document->Save()) continue;
    if (!document->SaveModified()) return false;
  }
  return true;
}

bool CMainFrame::SaveAllModified() {
  for (DocumentWindow* document : DocumentWindows())
    if (document->IsModified() && !document->SaveModified()) return false;
  return true;
}

QStringList CMainFrame::OpenWindowTitles() const {
  QStringList titles;
  // Topmost first, each put in front: the list ends with the active window.
  for (DocumentWindow* document : DocumentWindows()) titles.prepend(document->Title().left(kMaxWindowTitle));
  return titles;
}

void CMainFrame::CollectOpenWindowTitles(CStringList& titles) const {
  titles.clear();
  // Converts each title to the project form, in the same order as OpenWindowTitles.
  for (const QString& title : OpenWindowTitles()) titles.push_back(ToProject(title));
}

// ---- window modes ----

bool CMainFrame::IsWorkbookMode() const {
  return m_pMdiArea && m_pMdiArea->viewMode() == QMdiArea::TabbedView;
}

void CMainFrame::SetWorkbookMode(bool on) {
  if (!m_pMdiArea) return;
  // Leaving tabbed view makes the current frame active and maximised again.
  m_pMdiArea->setViewMode(on ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
  if (on) {
    // The tab bar is the one the document area creates for tabbed view; it is found here and given
    // a name.
    if (QTabBar* tabs = m_pMdiArea->findChild<QTabBar*>())
      tabs->setObjectName(QStringLiteral("workbookTabs"));
  } else if (CChildFrame* frame = qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow())) {
    frame->ActivateFrame();
  }
}

void CMainFrame::EnterFullScreen() {
  if (m_bFullScreen) return;
  m_bFullScreen = true;
  // The full-screen bit is masked out, so LeaveFullScreen returns to the earlier state, such as
  // maximised.
  m_stateBeforeFullScreen = windowState() & ~Qt::WindowFullScreen;
  menuBar()->hide();
  showFullScreen();
  // The current document window fills the area in full screen as well.
  if (auto* frame = qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow())) frame->showMaximized();
  // The floating tool window that switches back.
  auto* tool = new QWidget(this, Qt::Tool | Qt::WindowStaysOnTopHint);
  tool->setObjectName(QStringLiteral("fullScreenTool"));
  tool->setWindowTitle(QStringLiteral("Full Screen"));
  auto* layout = new QVBoxLayout(tool);
  auto* back = new QPushButton(QStringLiteral("&Full Screen"), tool);
  back->setObjectName(QStringLiteral("fullScreenButton"));
  layout->addWidget(back);
  connect(back, &QPushButton::clicked, this, &CMainFrame::LeaveFullScreen);
  tool->show();
  m_pFullScreenTool = tool;
  UpdateCommandUI();
}

void CMainFrame::LeaveFullScreen() {
  if (!m_bFullScreen) return;
  m_bFullScreen = false;
  // deleteLater lets the button's own click handler return before its window is deleted.
  if (m_pFullScreenTool) m_pFullScreenTool->deleteLater();
  m_pFullScreenTool = nullptr;
  menuBar()->show();
  // Gives back the state saved on entry, which also leaves full screen.
  setWindowState(m_stateBeforeFullScreen);
  UpdateCommandUI();
}

// ---- dialogs and help ----

CWindowDlg* CMainFrame::OpenWindowList() {
  // The dialog deletes itself on close, and open() returns at once, so the pointer is valid only
  // until the dialog closes.
  auto* dialog = new CWindowDlg(m_pMdiArea, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

void CMainFrame::OnWindowList() {
  CWindowDlg dialog(m_pMdiArea, this);
  dialog.exec();
}

void CMainFrame::OnTipOfTheDay() {
  // Read fresh on each use; the dialog starts at the tip after the stored one.
  m_nLastTip = Settings().value(QString::fromLatin1(kSampleTipKey), 0).toInt();
  // The tip file sits directly in the session's data folder.
  const QString tipFile = FromPath(Session().DataFolder()) + QStringLiteral("todtest.tip");
  COurOwnTipDlg dialog(tipFile, m_nLastTip + 1, m_bTipsAtStartup, this);
  // The dialog's help request opens the program's help through the application.
  connect(&dialog, &COurOwnTipDlg::helpRequested, this, [this] { m_app.WinHelp(); });
  dialog.exec();
  // The dialog's choices are kept only in these members; nothing here writes them to the settings.
  m_bTipsAtStartup = dialog.GetShowAtStartup();
  m_nLastTip = dialog.GetCurrentTip();
}

void CMainFrame::OnAbout() {
  CAboutDlg dialog(this);
  dialog.exec();
}

QString CMainFrame::WebAddress() {
  // A missing setting gives the built-in support address.
  return Settings().value(QString::fromLatin1(kWebSiteKey), FromUtf8(kDefaultSupportWebAddress)).toString();
}

void CMainFrame::OpenWebSite() { OpenUrlWithDesktop(QUrl(WebAddress())); }

void CMainFrame::FillRecentFilesMenu() {
  QMenu* menu = m_menus.recentFiles;
  if (!menu) return;
  // clear() deletes the actions this menu owns, so the ones built on earlier calls do not pile up.
  menu->clear();
  const QStringList& files = m_app.RecentFiles();
  auto addItem = [&](int id, const QString& text, bool enabled) {
    auto* action = new QAction(text, menu);
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
    action->setData(id);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    menu->addAction(action);
  };
  if (files.isEmpty()) {
    // An empty list still shows one disabled entry, so the submenu is never empty.
    addItem(cmd::RecentFile1, QStringLiteral("最新文件"), false);
    return;
  }
  // At most kRecentFileCount entries are shown, however long the application's list is.
  const int count = std::min<int>(int(files.size()), CQuillstackApp::kRecentFileCount);
  // Entries are numbered from 1 with a mnemonic; paths show with the platform's separators.
  for (int i = 0; i < count; ++i)
    addItem(cmd::RecentFile1 + i, QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])),
            true);
}

// ---- closing ----

bool CMainFrame::CanCloseFrame() {
  // Documents come first. A cancel there stops the exit before the project question is asked.
  if (!SaveModifiedDocuments()) return false;
  ProjectSession& session = Session();
  if (session.IsProjectOpen() && session.WorkSpace().m_bModified) {
    const int answer =
        MessageBox(this, QString::fromUtf8(kMsgSaveProjectOnExit), MB_YESNOCANCEL | MB_ICONINFORMATION);
    // Cancel keeps the program open, Yes saves the project, and No exits without saving it.
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) session.SaveProject();
  }
  return true;
}

void CMainFrame::SaveBarState() {
  // Stores the dock and toolbar layout and the workspace width for the next start's restoreState
  // and width.
  Settings().setValue(QString::fromLatin1(kBarStateKey), saveState());
  Settings().setValue(QString::fromLatin1(kWorkspaceWidthKey), m_pWorkspaceWidth->Width());
}

int CMainFrame::DefaultWorkspaceWidth() const {
  constexpr int kMinimumWidth = 220;
  // The bar's frame on both sides and a little air after the last tab.
  const int frame =
      2 * m_pWorkspaceBar->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, m_pWorkspaceBar);
  // Example: tabs 300 pixels wide and a 2-pixel dock frame give 300 + 4 + 8 = 312; anything below
  // 220 becomes 220.
  return std::max(kMinimumWidth, m_wndWorkspace->TabsWidth() + frame + 8);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A cancelled question keeps the window open, and the bar state is not saved.
  if (!CanCloseFrame()) {
    event->ignore();
    return;
  }
  SaveBarState();
  // Every modified document was saved or answered above.
  if (m_bFullScreen) LeaveFullScreen();
  // Every document was saved or answered above, so the windows go without asking again.
  CloseAllDocuments();
  event->accept();
}

bool CMainFrame::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      // Command prompts go to the message pane; the other panes stay.
      if (m_wndStatusBar) {
        // The tip replaces only the message pane; the event counts as handled and does not reach
        // the base class.
        m_wndStatusBar->SetPaneText(MySECCustomStatusBar::PaneMessage,
                                    static_cast<QStatusTipEvent*>(event)->tip());
        return true;
      }
      break;
    case QEvent::WindowActivate:
      // Activation ends any flashing at once and refreshes the command states.
      m_bFocusReceived = true;
      if (m_pFlashTimer) m_pFlashTimer->stop();
      UpdateCommandUI();
      break;
    case QEvent::FocusIn:
      // A focus event only sets the flag; the next timer tick then stops the flashing.
      m_bFocusReceived = true;
      break;
    default:
      break;
  }
  // Every event except a handled status tip also goes on to QMainWindow.
  return QMainWindow::event(event);
}

}  // namespace qs::gui
