// The main window: menu 128 and the standard toolbar, the document area
// (tabbed, every document window maximised), the workspace window docked at
// the left, the status bar with its progress display, the window-level
// commands and the services the views and dialogs reach through Frame().
#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/menus.h"
#include "base/frame_services.h"
#include "core/model/records.h"

class QDockWidget;
class QMdiArea;
class QTimer;
class QToolBar;

namespace qs {
class ComponentRegistry;
}

namespace qs::gui {

class CFrameProjectHost;
class CProjectCommands;
class CQuillstackApp;
class CWindowDlg;
class MySECCustomStatusBar;
class ProjectWorkspaceWnd;
class WorkspaceBarWidth;

// Message 173: closing the program with a modified project.
inline constexpr char kMsgSaveProjectOnExit[] =
    "在您的工程中还有一个或者多个更改的文件没有保存，您需要在退出此程序之前保存这些设置吗?";

// The setting naming the maker's web site (the help menu's four web
// commands open it) and its default.
inline constexpr char kWebSiteKey[] = "Support/WebSite";

// The frame of one document window in the document area.
class CChildFrame : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit CChildFrame(DocumentWindow* document, QWidget* parent = nullptr);

  DocumentWindow* Document() const;
  // Shows the window maximised and active, however it was asked to show.
  void ActivateFrame();

 protected:
  // A close request asks the document's save question first.
  void closeEvent(QCloseEvent* event) override;
};

class CMainFrame : public QMainWindow, public FrameServices {
  Q_OBJECT
 public:
  explicit CMainFrame(CQuillstackApp& app, QWidget* parent = nullptr);
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // Builds the bars, the document area and the workspace window, restores
  // the saved bar layout, installs the project host and becomes Frame().
  // False when a bar could not be made.
  bool Create();

  CQuillstackApp& Application() const { return m_app; }

  // ---- FrameServices ----
  ProjectSession& Session() override;
  QSettings& Settings() override;
  QWidget* MainWindow() override { return this; }
  void RefreshProjectViews() override;
  void ShowWorkspaceWindow(bool show) override;
  void RefreshOutputView(bool showTab) override;
  void AddToRecentFileList(const QString& path) override;
  DocumentWindow* OpenDocumentFile(const QString& path) override;
  QList<DocumentWindow*> DocumentWindows() const override;
  DocumentWindow* ActiveDocument() const override;
  void SetPaneText(int pane, const QString& text) override;
  void BeginProgress(const QString& text, int lower, int upper) override;
  void SetProgressPos(int pos) override;
  void EndProgress() override;
  void FlashUntilFocused() override;
  void SetPendingFind(const QString& text) override;
  bool TakePendingFind(QString& text) override;

  // ---- document windows ----
  // Puts a document window into the document area, maximised and active.
  CChildFrame* AddDocumentWindow(DocumentWindow* document);
  void ActivateDocument(DocumentWindow* document);
  // A close request: the document's save question, then the window goes.
  // False when the user kept it.
  bool RequestCloseDocument(DocumentWindow* document);
  // Closes a document window at once, without any question.
  void DestroyDocument(DocumentWindow* document);
  // Closes every document window without saving or asking.
  void CloseAllDocuments();
  // Saves every modified document under its own path, without asking. A
  // document without a path (a new one), or one that could not be saved,
  // gets its save question first: Yes saves (Save As for a new one), No
  // leaves it unsaved. False when a question or its Save As was cancelled.
  bool SaveModifiedDocuments();
  // Asks every modified document its save question; false as soon as one
  // was cancelled (or could not be saved).
  bool SaveAllModified();
  // The texts of the document windows, bottom of the stacking order first,
  // the active one last (each at most 256 characters).
  QStringList OpenWindowTitles() const;
  // The same in the project code page, replacing the list's content.
  void CollectOpenWindowTitles(CStringList& titles) const;

  // ---- commands ----
  // A command of the frame: what it does, when it is enabled (always when
  // empty) and whether it shows a check mark (never when empty).
  struct CommandHandler {
    std::function<void()> run;
    std::function<bool()> enabled;
    std::function<bool()> checked;
  };
  // Installs (or replaces) the handler of a command id; other parts of the
  // program connect their commands here.
  void SetCommandHandler(int id, CommandHandler handler);
  void RemoveCommandHandler(int id);
  bool HasCommandHandler(int id) const;
  // The command's state: the active document answers first, then the
  // frame's handlers. False when nobody handles id.
  bool UpdateCommand(int id, bool& enabled, bool& checked) const;
  // Runs an enabled command; false when it is disabled or unhandled.
  bool ExecuteCommand(int id);
  // Brings every action's enabled and checked state and the title up to
  // date (the key indicators follow while the window is active).
  void UpdateCommandUI();
  // The first action of a command id (menu, toolbar or key), or null.
  QAction* CommandAction(int id) const;
  const MainMenuActions& Menus() const { return m_menus; }

  // ---- title ----
  // "Visual Pagelorn", or the project's name followed by " - Visual Pagelorn".
  QString FrameTitle() const;
  void UpdateFrameTitle();

  // ---- window modes ----
  bool IsWorkbookMode() const;
  void SetWorkbookMode(bool on);
  bool IsFullScreenMode() const { return m_bFullScreen; }
  void EnterFullScreen();
  void LeaveFullScreen();

  // ---- the window list ----
  // Opens the window list dialog without waiting (it deletes itself when
  // closed); the command 32783 runs it modally.
  CWindowDlg* OpenWindowList();

  // ---- tip of the day from the menu ----
  bool m_bTipsAtStartup = true;
  int m_nLastTip = 0;

  // ---- parts ----
  QMdiArea* MdiArea() const { return m_pMdiArea; }
  ProjectWorkspaceWnd* Workspace() const { return m_wndWorkspace; }
  QDockWidget* WorkspaceBar() const { return m_pWorkspaceBar; }
  WorkspaceBarWidth* WorkspaceWidth() const { return m_pWorkspaceWidth; }
  // The workspace bar's first width: all four tabs with their labels.
  int DefaultWorkspaceWidth() const;
  MySECCustomStatusBar* StatusBar() const { return m_wndStatusBar; }
  QToolBar* ToolBar() const { return m_pToolBar; }
  CProjectCommands& ProjectCommands() const { return *m_pProjectCommands; }
  CFrameProjectHost& Host() const { return *m_pHost; }

  // The component-library registry (read by the session at start-up).
  const ComponentRegistry& ComponentLibraries() const;
  std::string GetComponentFile(int id) const;

  // The maker's web site: the setting, else the default.
  QString WebAddress();
  // Whether the window is being flashed until it gets the focus.
  bool IsFlashing() const;

  // The pending search, as the class view leaves it for the editor.
  QString m_strPendingFind;
  bool m_bPendingFind = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void RegisterFrameCommands();
  void ConnectMenuUpdates(QMenu* menu);
  bool CanCloseFrame();
  void SaveBarState();
  void StartFlashing();
  void OnTipOfTheDay();
  void OnWindowList();
  void OnAbout();
  void OpenWebSite();
  void FillRecentFilesMenu();
  CChildFrame* FrameOf(const DocumentWindow* document) const;
  QList<CChildFrame*> ChildFrames() const;  // topmost first

  CQuillstackApp& m_app;
  MainMenuActions m_menus;
  QHash<int, CommandHandler> m_handlers;
  QMdiArea* m_pMdiArea = nullptr;
  QDockWidget* m_pWorkspaceBar = nullptr;
  ProjectWorkspaceWnd* m_wndWorkspace = nullptr;
  WorkspaceBarWidth* m_pWorkspaceWidth = nullptr;
  MySECCustomStatusBar* m_wndStatusBar = nullptr;
  QToolBar* m_pToolBar = nullptr;
  std::unique_ptr<CFrameProjectHost> m_pHost;
  std::unique_ptr<CProjectCommands> m_pProjectCommands;
  QTimer* m_pIdleTimer = nullptr;

  // Full-screen mode: the state to go back to and the tool window that does.
  bool m_bFullScreen = false;
  Qt::WindowStates m_stateBeforeFullScreen;
  QPointer<QWidget> m_pFullScreenTool;

  // Flashing until focused: the flag the focus handling sets (read by any
  // thread) and the timer that watches for it.
  std::atomic<bool> m_bFocusReceived{false};
  QTimer* m_pFlashTimer = nullptr;
  bool m_bCreated = false;
};

}  // namespace qs::gui
