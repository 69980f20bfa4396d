// The application object: start-up (settings, document kinds, the main
// frame, the command line, the splash window, the tip of the day, the
// desktop registration), the document opening every part of the program
// uses, the running program's side of the single-instance hand-off, help
// requests, the recent-file list and the exit that stores the settings.
#pragma once

#include <QBrush>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/command_line.h"

class QSettings;

namespace qs {
class ProjectSession;
}

namespace qs::gui {

class CMainFrame;
class COurOwnTipDlg;
class CSingleInstance;
class DocumentWindow;

// Profile keys of the settings file (beside the recent-projects list).
inline constexpr char kTipCurrentKey[] = "Tip/CurrentTip";
inline constexpr char kTipShowKey[] = "Tip/ShowAtStartup";
inline constexpr char kRecentFileKey[] = "Recent File List/File%1";  // 1 to 4
inline constexpr char kBarStateKey[] = "BarState";
inline constexpr char kWorkspaceWidthKey[] = "Workspace/Width";

// The tip settings: the last tip shown and whether tips show at start-up.
struct TipState {
  int m_nCurrentTip = 0;
  int m_bShowTips = 1;
};
TipState ReadTipState(QSettings& settings);
void WriteTipState(QSettings& settings, const TipState& state);

class CQuillstackApp : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRecentFileCount = 4;
  static constexpr int kSplashTime = 3000;

  explicit CQuillstackApp(QObject* parent = nullptr);
  ~CQuillstackApp() override;
  CQuillstackApp(const CQuillstackApp&) = delete;
  CQuillstackApp& operator=(const CQuillstackApp&) = delete;

  // Start-up with the arguments after the program name; false ends the
  // program (ExitCode() tells how).
  bool InitInstance(const QStringList& arguments);
  // Stores the recent lists and the settings; returns the exit code.
  int ExitInstance();
  // InitInstance, the event loop while it succeeded, ExitInstance.
  int Run(const QStringList& arguments);
  int ExitCode() const { return m_nExitCode; }
  // The command line of this start (printing reads its printer from here).
  const CCommandLineInfo& CommandLineInfo() const { return m_cmdInfo; }

  // Opens a file as a document: a project file of another project opens as
  // the project (the same project does nothing), any other file opens in
  // the document kind of its extension, or activates its open window.
  // Null when no document window results.
  DocumentWindow* OpenDocumentFile(const QString& path);
  // File New: an empty document of the "editor" kind.
  DocumentWindow* FileNew();
  // The desktop's request to open a file in the running program.
  void OnShellOpen(const QString& path);
  // Every help request (help menu, F1, Shift+F1).
  void WinHelp(int command = 0);

  // The recent-file list (four entries, most recent first).
  const QStringList& RecentFiles() const { return m_listRecentFiles; }
  void AddToRecentFileList(const QString& path);
  // Opens entry index; an entry that does not open leaves the list.
  bool OpenRecentFile(int index);

  ProjectSession& Session() { return *m_pSession; }
  QSettings& Settings() { return *m_pSettings; }
  CMainFrame* MainFrame() const;
  QWidget* MainWindow() const;

  // The shadow pattern of the charts as a brush (the settings preview).
  const QBrush& ShadowBrush() const { return m_shadowBrush; }
  // Extension -> editor language, as the editor reads it.
  const QMap<QString, QString>& ExtensionLanguages() const { return m_mapExtToLanguage; }

  // The tip dialog shown at start-up while it is open (tests).
  COurOwnTipDlg* StartupTipDialog() const;
  CSingleInstance* SingleInstance() const { return m_pInstance; }

  TipState m_tipState;  // m_nCurrentTip, m_bShowTips as read at start-up

 Q_SIGNALS:
  void recentFilesChanged();

 protected:
  // Files dropped on the main window open as documents.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeShadowBrush();
  void LoadProfileSettings();
  void RegisterDocumentKinds();
  bool CreateMainFrame();
  void DestroyMainFrame();
  bool ProcessShellCommand(const CCommandLineInfo& info);
  bool PrintFile(const CCommandLineInfo& info);
  void Unregister();
  void ShowTipAtStartup();
  void RegisterOnDesktop();
  bool SendCommand(int id);
  DocumentWindow* AddDocument(DocumentWindow* window);

  std::unique_ptr<QSettings> m_pSettings;
  std::unique_ptr<ProjectSession> m_pSession;
  QPointer<CMainFrame> m_pMainFrame;
  CCommandLineInfo m_cmdInfo;
  CSingleInstance* m_pInstance = nullptr;
  QPointer<COurOwnTipDlg> m_pTipDlg;
  QMap<QString, QString> m_mapExtToLanguage;
  QImage m_shadowBitmap;
  QBrush m_shadowBrush;
  QStringList m_listRecentFiles;
  bool m_bProfileLoaded = false;
  int m_nExitCode = 0;
};

// The running application object, or null.
CQuillstackApp* App();

}  // namespace qs::gui
