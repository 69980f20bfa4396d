// Takes the screenshots of the user guide: starts the real application
// object with settings in a private folder, opens a documentation project
// (the demo project), opens a header in the editor and the hierarchy chart
// in the picture view, shows the main dialogs without running them modally
// and saves each window as a PNG.
//
//   quillstack-screenshots PROJECT.qsp OUTDIR
//
// Run it with QT_QPA_PLATFORM=offscreen or under a virtual X server.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

#include "app/main_frame.h"
#include "app/quillstack_app.h"
#include "base/frame_services.h"
#include "base/message_box.h"
#include "core/helpbuild/help_command.h"
#include "core/model/workspace.h"
#include "core/project/project_session.h"
#include "dialogs/gen_help_dlg.h"
#include "dialogs/gen_html_dlg.h"
#include "dialogs/settings_command.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/wizard_new_project.h"
#include "workspace/project_workspace_wnd.h"

using namespace qs::gui;

namespace {

// Widest picture kept at full size; wider ones are scaled down.
constexpr int kMaxWidth = 1000;

QString g_outDir;
int g_failures = 0;

// Lets pending layouts, paints and timers run for a moment.
void Settle(int milliseconds = 150) {
  for (int i = 0; i < milliseconds / 10; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  QApplication::processEvents();
}

QImage Grab(QWidget* widget) {
  Settle();
  return widget->grab().toImage();
}

void Save(const QImage& picture, const QString& name) {
  QImage image = picture;
  if (image.width() > kMaxWidth) image = image.scaledToWidth(kMaxWidth, Qt::SmoothTransformation);
  // A palette of 256 colours keeps the files small; window pictures have
  // few colours anyway.
  image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  const QString path = QDir(g_outDir).filePath(name);
  if (image.isNull() || !image.save(path, "PNG", 9)) {
    std::fprintf(stderr, "screenshots: %s: not written\n", qPrintable(path));
    ++g_failures;
    return;
  }
  std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
}

void Save(QWidget* widget, const QString& name) { Save(Grab(widget), name); }

// Pictures side by side on a white ground, tops aligned.
QImage SideBySide(const QList<QImage>& images, int gap = 8) {
  int width = gap;
  int height = 0;
  for (const QImage& image : images) {
    width += image.width() + gap;
    height = std::max(height, image.height());
  }
  QImage out(width, height + 2 * gap, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  int x = gap;
  for (const QImage& image : images) {
    painter.drawImage(x, gap, image);
    x += image.width() + gap;
  }
  return out;
}

// Opens the first levels of every tree below widget, so the pictures show
// more than the roots. Item by item, so trees that fill a branch when it
// opens hear of it.
void ExpandItem(QTreeWidgetItem* item, int depth) {
  item->setExpanded(true);
  if (depth > 0)
    for (int i = 0; i < item->childCount(); ++i) ExpandItem(item->child(i), depth - 1);
}

void ExpandTrees(QWidget* widget, int depth) {
  QList<QTreeWidget*> trees = widget->findChildren<QTreeWidget*>();
  if (auto* tree = qobject_cast<QTreeWidget*>(widget)) trees.prepend(tree);
  for (QTreeWidget* tree : trees)
    for (int i = 0; i < tree->topLevelItemCount(); ++i) ExpandItem(tree->topLevelItem(i), depth);
}

void TakeMainWindow(CQuillstackApp& app, CMainFrame& frame, const QString& project) {
  const QString dir = QFileInfo(project).absolutePath();

  // The workspace window at its first width, one picture per tab, put side
  // by side.
  ProjectWorkspaceWnd* workspace = frame.Workspace();
  QDockWidget* bar = frame.WorkspaceBar();
  QList<QImage> tabs;
  for (int tab : {int(ProjectWorkspaceWnd::kHierarchyTab), int(ProjectWorkspaceWnd::kClassTab),
                  int(ProjectWorkspaceWnd::kFileTab), int(ProjectWorkspaceWnd::kOutputTab)}) {
    workspace->setCurrentIndex(tab);
    ExpandTrees(workspace->widget(tab), tab == ProjectWorkspaceWnd::kClassTab ? 0 : 1);
    tabs << Grab(bar ? static_cast<QWidget*>(bar) : workspace);
  }
  Save(SideBySide(tabs), QStringLiteral("workspace-tabs.png"));
  workspace->setCurrentIndex(ProjectWorkspaceWnd::kClassTab);

  // A header in the editor: the main window and the editor alone.
  const QString header = dir + QStringLiteral("/Header Files/Palette.h");
  DocumentWindow* editor = app.OpenDocumentFile(header);
  if (!editor) {
    std::fprintf(stderr, "screenshots: %s: did not open\n", qPrintable(header));
    ++g_failures;
  }
  Save(&frame, QStringLiteral("main-window.png"));
  if (editor) Save(editor, QStringLiteral("editor.png"));

  // The hierarchy chart of the generated pages in the picture view.
  const QString chart = dir + QStringLiteral("/Output_Eng/Htmls/Image2/A_Hierarchy_Chart.bmp");
  if (app.OpenDocumentFile(chart)) {
    Save(&frame, QStringLiteral("picture-view.png"));
  } else {
    std::fprintf(stderr, "screenshots: %s: did not open\n", qPrintable(chart));
    ++g_failures;
  }
}

void TakeWizard(CMainFrame& frame, const QString& location) {
  CNewProjectMain wizard(&frame.ComponentLibraries(), &frame);
  wizard.show();
  Settle();
  for (QLineEdit* edit : wizard.m_page0.findChildren<QLineEdit*>()) {
    if (edit->objectName() == QLatin1String("edit1031")) edit->setText(QStringLiteral("Sketchpad"));
    if (edit->objectName() == QLatin1String("edit1033")) edit->setText(location);
  }
  Save(&wizard, QStringLiteral("wizard-page1.png"));
  wizard.OnWizardNext();
  Save(&wizard, QStringLiteral("wizard-page2.png"));
  wizard.OnWizardNext();
  // The add button, with the sample's headers as the file dialog's answer.
  QStringList files;
  const QDir dir(QStringLiteral(QS_SOURCE_RESOURCES "/sample/Header Files"));
  for (const QString& name : dir.entryList({QStringLiteral("*.h")}, QDir::Files, QDir::Name | QDir::Reversed))
    files << dir.filePath(name);
  const auto previous =
      CNewProjectPage2::SetFileChooser([&files](QWidget*, const QString&) { return files; });
  if (auto* add = wizard.m_page2.findChild<QAbstractButton*>(QStringLiteral("button1001"))) add->click();
  CNewProjectPage2::SetFileChooser(previous);
  Save(&wizard, QStringLiteral("wizard-page3.png"));
  wizard.OnWizardNext();
  Save(&wizard, QStringLiteral("wizard-page4.png"));
  wizard.hide();
  wizard.done(kWizardCancel);
}

void TakeSettings(CMainFrame& frame, qs::CWorkSpaceObj& ws) {
  CMainProjectSetDlg dialog(&frame);
  LoadProjectSettings(ws, dialog);
  dialog.show();
  for (int page = 0; page < dialog.TabWindow()->count() && page < 3; ++page) {
    dialog.TabWindow()->setCurrentIndex(page);
    Save(&dialog, QStringLiteral("settings-tab%1.png").arg(page + 1));
  }
  dialog.hide();
}

void TakeOutputDialog(CMainFrame& frame, qs::CWorkSpaceObj& ws) {
  GenHtmlDlg dialog(&frame);
  dialog.m_nLanguage = ws.m_nLanguage;
  dialog.m_strTitle = ws.m_strTitle;
  dialog.m_bShowProtectedFunctions = ws.m_bShowProtectedFunctions;
  dialog.m_bShowPublicFunctions = ws.m_bShowPublicFunctions;
  dialog.m_bShowPrivateFunctions = ws.m_bShowPrivateFunctions;
  dialog.m_bShowProtectedVariables = ws.m_bShowProtectedVariables;
  dialog.m_bShowPublicVariables = ws.m_bShowPublicVariables;
  dialog.m_bShowPrivateVariables = ws.m_bShowPrivateVariables;
  dialog.show();
  Save(&dialog, QStringLiteral("output-dialog.png"));
  dialog.hide();
}

void TakeHelpDialog(CMainFrame& frame, qs::ProjectSession& session) {
  qs::CWorkSpaceObj& ws = session.WorkSpace();
  qs::FillHelpDefaults(ws, session.m_strProjectName);
  CGenHelpDlg dialog(session.m_strProjectDir, ws.m_nLanguage, &frame);
  dialog.m_strTitle = ws.m_strHelpTitle;
  dialog.m_strProjectFile = ws.m_strHelpProjectFile;
  dialog.m_strContentsFile = ws.m_strHelpContentsFile;
  dialog.m_strIndexFile = ws.m_strHelpIndexFile;
  dialog.m_strCompiledFile = ws.m_strHelpCompiledFile;
  dialog.m_strDefaultTopic = ws.m_strHelpDefaultTopic;
  dialog.show();
  Save(&dialog, QStringLiteral("help-dialog.png"));
  dialog.hide();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillstack-screenshots PROJECT.qsp OUTDIR\n");
    return 2;
  }
  // The settings, the desktop registration and the single-instance socket
  // of this run stay in a private folder, away from the user's own.
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = home.filePath(QString::fromLatin1(name));
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv(name, QFile::encodeName(dir));
  }

  QApplication qapp(argc, argv);
  const QString project = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  // Absolute: opening a project changes the current folder.
  g_outDir = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  QDir().mkpath(g_outDir);

  // A message box would wait for an answer nobody gives: print it and take
  // the cautious answer.
  SetMessageBoxAnswerer([](const QString& text, unsigned type) {
    std::fprintf(stderr, "screenshots: message: %s\n", qPrintable(text));
    switch (type & MB_TYPEMASK) {
      case MB_YESNO:
        return int(IDNO);
      case MB_YESNOCANCEL:
        return int(IDCANCEL);
      default:
        return int(IDOK);
    }
  });

  auto app = std::make_unique<CQuillstackApp>();
  app->Settings().setValue(QLatin1String(kTipShowKey), 0);
  if (!app->InitInstance({})) {
    std::fprintf(stderr, "screenshots: the program did not start\n");
    return 1;
  }
  CMainFrame& frame = *app->MainFrame();
  frame.CloseAllDocuments();
  frame.showNormal();
  frame.resize(1100, 720);
  Settle(3500);  // the splash window goes after its time

  // A project file opens as the project, with no document window.
  app->OpenDocumentFile(project);
  if (!app->Session().IsProjectOpen()) {
    std::fprintf(stderr, "screenshots: %s: the project did not open\n", qPrintable(project));
    app->ExitInstance();
    return 1;
  }
  Settle(500);

  TakeMainWindow(*app, frame, project);
  TakeWizard(frame, QStringLiteral("/home/me/Projects/"));
  TakeSettings(frame, app->Session().WorkSpace());
  TakeOutputDialog(frame, app->Session().WorkSpace());
  TakeHelpDialog(frame, app->Session());

  // Nothing of this run is kept in the project.
  app->Session().WorkSpace().m_bModified = 0;
  frame.CloseAllDocuments();
  app->ExitInstance();
  return g_failures == 0 ? 0 : 1;
}
