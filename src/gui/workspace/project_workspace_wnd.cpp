/*
 * Holds the four workspace trees as tabs along the bottom and keeps one global pointer so free
 * functions can reach the window. The views are created in one order but tabbed in another, and
 * the file tab is shown first. Refreshes go through this window: the class and hierarchy views
 * together, then the files, then the output.
 */
#include "workspace/project_workspace_wnd.h"

#include <QTabBar>

#include "workspace/class_view.h"
#include "workspace/class_view_struct.h"
#include "workspace/database_view.h"
#include "workspace/file_view.h"
#include "workspace/workspace_images.h"
#include "workspace/workspace_texts.h"

namespace qs::gui {

namespace {
// Set by each constructor and cleared only by the destructor of the window it points at; Current()
// returns null when no window holds it.
ProjectWorkspaceWnd* g_current = nullptr;
}

ProjectWorkspaceWnd::ProjectWorkspaceWnd(QWidget* parent) : QTabWidget(parent) {
  // Made (and filled) in the order of a refresh: the hierarchy view's fill
  // reorders the class list, which the class view lists in analysis order.
  m_pClassView = new ClassView(this);
  m_pHierarchyView = new ClassViewStruct(this);
  m_pFileView = new FileView(this);
  m_pOutputView = new DatabaseView(this);
  setObjectName(QStringLiteral("workspace2003"));
  setWindowTitle(QString::fromUtf8(wstext::kTitle));
  setTabPosition(QTabWidget::South);
  setDocumentMode(true);
  setIconSize(QSize(16, 16));
  const std::vector<QIcon>& icons = WorkspaceTabIcons();
  addTab(m_pHierarchyView, icons[0], QString::fromUtf8(wstext::kTabHierarchy));
  addTab(m_pClassView, icons[1], QString::fromUtf8(wstext::kTabClasses));
  addTab(m_pFileView, icons[2], QString::fromUtf8(wstext::kTabFiles));
  addTab(m_pOutputView, icons[3], QString::fromUtf8(wstext::kTabOutput));
  QFont tabFont = tabBar()->font();
  tabFont.setWeight(QFont::Weight(550));
  tabBar()->setFont(tabFont);
  // The tab is selected by index, so it depends on the addTab order above.
  setCurrentIndex(kFileTab);
  // Deleting a header re-analyses the headers: the class trees follow.
  connect(m_pFileView, &FileView::headersChanged, this, &ProjectWorkspaceWnd::RefreshClassViews);
  g_current = this;
}

ProjectWorkspaceWnd::~ProjectWorkspaceWnd() {
  // A later window may have replaced the pointer, so it is cleared only when it still points at
  // this one.
  if (g_current == this) g_current = nullptr;
}

ProjectWorkspaceWnd* ProjectWorkspaceWnd::Current() { return g_current; }

int ProjectWorkspaceWnd::TabsWidth() const { return tabBar()->sizeHint().width(); }

void ProjectWorkspaceWnd::RefreshAllViews() {
  RefreshClassViews();
  RefreshFileView();
  RefreshOutputView();
}

void ProjectWorkspaceWnd::RefreshClassViews() {
  // Same order as construction: the class view reads the class list before the hierarchy view's
  // fill reorders it.
  m_pClassView->Refresh();
  m_pHierarchyView->Refresh();
}

void ProjectWorkspaceWnd::RefreshFileView() { m_pFileView->Refresh(); }

void ProjectWorkspaceWnd::RefreshOutputView() { m_pOutputView->Refresh(); }

}  // namespace qs::gui
