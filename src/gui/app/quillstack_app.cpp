/*
 * Runs the program's life and owns the state every part of it reaches through App(): the settings
 * file, the project session, the main frame and the recent-file list. Run calls InitInstance,
 * which parses the command line, may hand the file to a program already running and stop, loads
 * the profile, registers the document kinds, builds the frame, carries out the shell command,
 * starts listening for later open requests, and shows the tip of the day. Only then does the event
 * loop run, and ExitInstance writes the lists back. Shell requests, dropped files, recent entries
 * and the command line all open files through OpenDocumentFile.
 */
#include "app/quillstack_app.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QWidget>

#include "app/desktop_registration.h"
#include "app/help_routing.h"
#include "app/main_frame.h"
#include "app/plain_documents.h"
#include "app/single_instance.h"
#include "base/command_ids.h"
#include "base/frame_services.h"
#include "base/gui_text.h"
#include "base/message_box.h"
#include "base/ui_language.h"
#include "core/chart/canvas.h"
#include "core/platform/datafolder.h"
#include "core/project/ini_settings.h"
#include "core/project/project_session.h"
#include "core/project/recent_projects.h"
#include "editor/editor_document_kind.h"
#include "editor/extension_languages.h"
#include "support/splash_wnd.h"
#include "support/tip_dlg.h"
#include "viewers/picture_document_kind.h"

namespace qs::gui {

namespace {

// Set by the constructor once the members exist; the destructor clears it only if it still points
// at this object.
CQuillstackApp* g_app = nullptr;

// Two paths name the same file (both resolved when they exist).
bool SameFile(const QString& a, const QString& b) {
  // When both files exist, canonical paths resolve links and "..". Otherwise a missing file
  // matches only by the same absolute spelling.
  const QFileInfo fa(a), fb(b);
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return fa.absoluteFilePath() == fb.absoluteFilePath();
}

}  // namespace

CQuillstackApp* App() { return g_app; }

// Missing keys give tip 0 with tips shown. On a first start, ShowTipAtStartup then shows tip 1.
TipState ReadTipState(QSettings& settings) {
  TipState state;
  state.m_nCurrentTip = settings.value(QLatin1String(kTipCurrentKey), 0).toInt();
  state.m_bShowTips = settings.value(QLatin1String(kTipShowKey), 1).toInt();
  return state;
}

void WriteTipState(QSettings& settings, const TipState& state) {
  settings.setValue(QLatin1String(kTipCurrentKey), state.m_nCurrentTip);
  settings.setValue(QLatin1String(kTipShowKey), state.m_bShowTips);
}

CQuillstackApp::CQuillstackApp(QObject* parent) : QObject(parent) {
  // Every QSettings of the program opens the per-user INI file the command
  // line shares (recent projects).
  QCoreApplication::setOrganizationName(FromUtf8(kSettingsOrganization));
  QCoreApplication::setApplicationName(FromUtf8(kSettingsApplication));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  m_pSettings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            FromUtf8(kSettingsOrganization), FromUtf8(kSettingsApplication));
  // The session works on the program's data folder and later holds the recent projects that
  // LoadProfileSettings reads.
  m_pSession = std::make_unique<ProjectSession>(DataFolder());
  g_app = this;
}

CQuillstackApp::~CQuillstackApp() {
  DestroyMainFrame();
  if (g_app == this) g_app = nullptr;
}

CMainFrame* CQuillstackApp::MainFrame() const { return m_pMainFrame.data(); }
QWidget* CQuillstackApp::MainWindow() const { return m_pMainFrame.data(); }
COurOwnTipDlg* CQuillstackApp::StartupTipDialog() const { return m_pTipDlg.data(); }

bool CQuillstackApp::InitInstance(const QStringList& arguments) {
  m_cmdInfo = ParseCommandLine(arguments);
  // A file for the program already running goes there; this start ends.
  if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen &&
      CSingleInstance().SendOpen(m_cmdInfo.m_strFileName)) {
    // The running program answered that it took the file. If there is no such program, or it
    // answers "0", this start goes on and opens the file itself.
    m_nExitCode = 0;
    return false;
  }

  // Qt's own dialogs and buttons in the program's language.
  InstallToolkitTranslation();
  MakeShadowBrush();
  m_mapExtToLanguage = ExtensionLanguageMap();
  // This sets m_bProfileLoaded. A start that ended at the hand-off above writes nothing back in
  // ExitInstance.
  LoadProfileSettings();
  RegisterDocumentKinds();
  if (!CreateMainFrame()) {
    m_nExitCode = 1;
    return false;
  }
  CMySplashWnd::ShowSplash(nullptr, kSplashTime);
  MainWindow()->setAcceptDrops(true);
  MainWindow()->installEventFilter(this);
  // Printing, unregistering and a failed open end here, before the listener starts. Run then skips
  // the event loop but ExitInstance still runs.
  if (!ProcessShellCommand(m_cmdInfo)) return false;

  // From here on the desktop's requests to open files come to this program.
  m_pInstance = new CSingleInstance(CSingleInstance::DefaultServerName(), this);
  // Listen fails when another program already listens. This one then simply receives no requests.
  if (m_pInstance->Listen())
    connect(m_pInstance, &CSingleInstance::openRequested, this, &CQuillstackApp::OnShellOpen);

  MainWindow()->show();
  ShowTipAtStartup();
  return true;
}

int CQuillstackApp::Run(const QStringList& arguments) {
  if (InitInstance(arguments)) QApplication::exec();
  return ExitInstance();
}

void CQuillstackApp::DestroyMainFrame() {
  // Forgotten first: nothing the frame's windows do while they go reaches a
  // half-destroyed frame through MainWindow().
  CMainFrame* frame = m_pMainFrame.data();
  m_pMainFrame = nullptr;
  if (!frame) return;
  frame->removeEventFilter(this);
  delete frame;
}

int CQuillstackApp::ExitInstance() {
  DestroyMainFrame();
  delete m_pInstance;
  m_pInstance = nullptr;
  if (m_bProfileLoaded) {
    // Keys File1 to File4. With two entries, File1 and File2 are written and File3 and File4 are
    // removed, so a shortened list leaves no stale keys.
    for (int i = 0; i < kRecentFileCount; ++i) {
      const QString key = QString::fromLatin1(kRecentFileKey).arg(i + 1);
      if (i < m_listRecentFiles.size())
        m_pSettings->setValue(key, m_listRecentFiles[i]);
      else
        m_pSettings->remove(key);
    }
    // Flushed before the same file is opened again by its path for the recent projects.
    m_pSettings->sync();
    // The recent projects go into the same file through the session, as the
    // command line writes them.
    IniSettingsStore store(ToPath(m_pSettings->fileName()));
    m_pSession->SaveRecentProjects(store);
  }
  return m_nExitCode;
}

void CQuillstackApp::MakeShadowBrush() {
  // One period of the chart's shadow pattern, so the brush paints what the
  // charts paint.
  m_shadowBitmap = QImage(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const COLORREF c = ShadowPatternAt(x, y);
      // A COLORREF keeps red in the low byte and blue in bits 16 to 23. 0x00FF8040 gives red 0x40,
      // green 0x80, blue 0xFF.
      m_shadowBitmap.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  m_shadowBrush = QBrush(m_shadowBitmap);
}

void CQuillstackApp::LoadProfileSettings() {
  IniSettingsStore store(ToPath(m_pSettings->fileName()));
  m_pSession->LoadRecentProjects(store);
  m_listRecentFiles.clear();
  // Empty and repeated entries are skipped, in order, so the list can hold fewer than four.
  for (int i = 0; i < kRecentFileCount; ++i) {
    const QString path = m_pSettings->value(QString::fromLatin1(kRecentFileKey).arg(i + 1)).toString();
    if (!path.isEmpty() && !m_listRecentFiles.contains(path)) m_listRecentFiles << path;
  }
  m_bProfileLoaded = true;
}

void CQuillstackApp::RegisterDocumentKinds() {
  // The picture view and the source editor first; the plain windows only
  // stand in for a kind nobody registered.
  RegisterPictureDocumentKind();
  RegisterEditorDocumentKind();
  RegisterPlainDocumentKinds();
}

bool CQuillstackApp::CreateMainFrame() {
  auto frame = std::make_unique<CMainFrame>(*this);
  // On failure the unique_ptr deletes the frame. On success the QPointer holds it until
  // DestroyMainFrame deletes it.
  if (!frame->Create()) return false;
  m_pMainFrame = frame.release();
  // The frame becomes the frame services only when none are set yet.
  if (!Frame()) SetFrame(m_pMainFrame.data());
  return true;
}

bool CQuillstackApp::ProcessShellCommand(const CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // Success depends on the main window existing, not on the new document.
      FileNew();
      return MainWindow() != nullptr;
    case CCommandLineInfo::FileOpen:
      // A project file gives null even when it opened, so its suffix keeps the start going.
      return OpenDocumentFile(info.m_strFileName) != nullptr ||
             QFileInfo(info.m_strFileName).suffix().compare(QLatin1String("qsp"), Qt::CaseInsensitive) == 0;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Printing ends the program: exit code 0 when the file opened and the print command ran,
      // else 1.
      m_nExitCode = PrintFile(info) ? 0 : 1;
      return false;
    case CCommandLineInfo::AppUnregister:
      Unregister();
      return false;
    case CCommandLineInfo::FileNothing:
      break;
  }
  return true;
}

bool CQuillstackApp::PrintFile(const CCommandLineInfo& info) {
  if (info.m_strFileName.isEmpty() || !OpenDocumentFile(info.m_strFileName)) return false;
  // The print itself goes to the frame as a command.
  return SendCommand(cmd::FilePrintDirect);
}

void CQuillstackApp::Unregister() {
  const bool removed = CDesktopRegistration().Unregister();
  MessageBox(nullptr,
             removed ? QStringLiteral(
                           "System registry entries have been removed and the INI file (if any) was deleted.")
                     : QStringLiteral("Not all of the system registry entries (or INI file) were removed."),
             MB_OK);
  m_nExitCode = removed ? 0 : 1;
}

// False when the frame is gone or it did not carry out the command.
bool CQuillstackApp::SendCommand(int id) { return m_pMainFrame && m_pMainFrame->ExecuteCommand(id); }

void CQuillstackApp::ShowTipAtStartup() {
  m_tipState = ReadTipState(*m_pSettings);
  // With tips off, registration happens at once. Otherwise it waits until the dialog has finished.
  if (!m_tipState.m_bShowTips) {
    RegisterOnDesktop();
    return;
  }
  const QString file = FromPath(DataFolder()) + QStringLiteral("todtest.tip");
  // Moves to the next tip: a stored 3 shows tip 4.
  ++m_tipState.m_nCurrentTip;
  auto* dlg = new COurOwnTipDlg(file, m_tipState.m_nCurrentTip, m_tipState.m_bShowTips != 0, MainWindow());
  // When the dialog is deleted on close, m_pTipDlg turns null, so StartupTipDialog answers null
  // afterwards.
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  m_pTipDlg = dlg;
  connect(dlg, &COurOwnTipDlg::helpRequested, this, [this] { WinHelp(); });
  // finished is emitted before the close deletes the dialog, so dlg can still be read here.
  connect(dlg, &QDialog::finished, this, [this, dlg] {
    m_tipState.m_nCurrentTip = dlg->GetCurrentTip();
    m_tipState.m_bShowTips = dlg->GetShowAtStartup() ? 1 : 0;
    WriteTipState(*m_pSettings, m_tipState);
    // The project file type is associated once the tip is read.
    RegisterOnDesktop();
  });
  // open() returns at once, letting InitInstance finish and the event loop start while the tip
  // shows.
  dlg->open();
}

void CQuillstackApp::RegisterOnDesktop() {
  const RegisterResult result = CDesktopRegistration().Register(QCoreApplication::applicationFilePath());
  const RegistrationMessage message = MessageFor(result);
  // An empty text means the result needs no message.
  if (!message.text.isEmpty()) MessageBox(MainWindow(), message.text, message.type, message.caption);
}

DocumentWindow* CQuillstackApp::OpenDocumentFile(const QString& path) {
  // The suffix test ignores case, so "A.QSP" counts as a project file. This branch always returns
  // null.
  if (QFileInfo(path).suffix().compare(QLatin1String("qsp"), Qt::CaseInsensitive) == 0) {
    const std::string file = ToPath(path);
    if (m_pSession->IsOtherProject(file)) m_pSession->OpenProjectFile(file);
    return nullptr;
  }
  const QString full = QFileInfo(path).absoluteFilePath();
  if (FrameServices* frame = Frame()) {
    // Windows without a path, such as new documents, are skipped. An open file is activated rather
    // than opened twice, and its place in the recent list stays the same.
    for (DocumentWindow* window : frame->DocumentWindows()) {
      if (!window->FilePath().isEmpty() && SameFile(window->FilePath(), full)) {
        m_pMainFrame->ActivateDocument(window);
        return window;
      }
    }
  }
  const DocumentKind* kind = DocumentKindFor(full);
  QString error;
  // A kind without an open function counts as failure. The kind's error text is shown, or a
  // default one.
  DocumentWindow* window = kind && kind->open ? kind->open(full, error) : nullptr;
  if (!window) {
    MessageBox(MainWindow(), error.isEmpty() ? QStringLiteral("无法打开文档。") : error, MB_OK);
    return nullptr;
  }
  // Only files that really opened enter the recent list.
  AddToRecentFileList(full);
  return AddDocument(window);
}

DocumentWindow* CQuillstackApp::FileNew() {
  const DocumentKind* kind = DocumentKindNamed(QStringLiteral("editor"));
  // Null when no "editor" kind is registered or it cannot create a document.
  if (!kind || !kind->create) return nullptr;
  DocumentWindow* window = kind->create();
  return window ? AddDocument(window) : nullptr;
}

DocumentWindow* CQuillstackApp::AddDocument(DocumentWindow* window) {
  // Without a frame the window is deleted, so no caller is left holding a window nobody owns.
  if (!m_pMainFrame) {
    delete window;
    return nullptr;
  }
  m_pMainFrame->AddDocumentWindow(window);
  return window;
}

void CQuillstackApp::OnShellOpen(const QString& path) {
  if (QWidget* main = MainWindow()) {
    // A minimized window is restored and a hidden one shown before it is raised and activated.
    if (main->isMinimized())
      main->showNormal();
    else if (!main->isVisible())
      main->show();
    main->raise();
    main->activateWindow();
  }
  OpenDocumentFile(path);
}

void CQuillstackApp::WinHelp(int command) { OpenProgramHelp(MainWindow(), command); }

void CQuillstackApp::AddToRecentFileList(const QString& path) {
  // With [a,b,c,d], adding c gives [c,a,b,d]. Adding e then gives [e,c,a,b,d], trimmed to
  // [e,c,a,b].
  m_listRecentFiles.removeAll(path);
  m_listRecentFiles.prepend(path);
  while (m_listRecentFiles.size() > kRecentFileCount) m_listRecentFiles.removeLast();
  emit recentFilesChanged();
}

bool CQuillstackApp::OpenRecentFile(int index) {
  if (index < 0 || index >= m_listRecentFiles.size()) return false;
  const QString path = m_listRecentFiles[index];
  if (OpenDocumentFile(path)) return true;
  // A project entry stays, since OpenDocumentFile returns null for it even when it opens. Any
  // other entry that fails is dropped.
  if (QFileInfo(path).suffix().compare(QLatin1String("qsp"), Qt::CaseInsensitive) != 0) {
    m_listRecentFiles.removeAll(path);
    emit recentFilesChanged();
  }
  return false;
}

bool CQuillstackApp::eventFilter(QObject* watched, QEvent* event) {
  // Both drag-enter and drop are taken only when they carry at least one local file, so a drag of
  // anything else is refused. Only the drop opens the files, each through OpenDocumentFile.
  if ((event->type() == QEvent::DragEnter || event->type() == QEvent::Drop) && watched == MainWindow()) {
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList files;
    if (drop->mimeData()->hasUrls())
      for (const QUrl& url : drop->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    if (files.isEmpty()) return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
      MainWindow()->activateWindow();
      for (const QString& file : files) OpenDocumentFile(file);
    }
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qs::gui
