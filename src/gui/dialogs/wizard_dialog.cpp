/*
 * Runs a modal wizard that stacks its pages in one grid cell of the placeholder and shows only the
 * active one. Pages keep the order AddPage got them in; Create builds a page's controls on its
 * first activation, while FitPages builds and removes them beforehand only to measure. Back and
 * Next ask the active page for a target through TargetPage, and ActivatePage swaps pages only if
 * the old one agrees to be left. done takes down the page windows but not the page objects, so
 * their members can still be read after exec returns.
 */
#include "dialogs/wizard_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qs::gui {

// ---- page -------------------------------------------------------------------

CNewWizPage::CNewWizPage(QWidget* parent) : QWidget(parent) { hide(); }

CNewWizPage::~CNewWizPage() {
  // Takes the page out of the wizard's list, so the wizard never reaches a destroyed page.
  if (m_pOwner) m_pOwner->ForgetPage(this);
}

bool CNewWizPage::Create(CNewWizDialog* wizard, QWidget* container) {
  setParent(container);
  hide();
  CreateControls();
  m_bCreated = true;
  m_pWizard = wizard;
  m_fontTitle = QApplication::font();
  m_fontTitle.setPixelSize(16);
  m_fontTitle.setWeight(QFont::Bold);
  // Every page goes into cell (0, 0) of the placeholder's grid, so pages overlap and only the
  // shown one is visible.
  if (auto* grid = qobject_cast<QGridLayout*>(container->layout())) grid->addWidget(this, 0, 0);
  return OnCreatePage();
}

QSize CNewWizPage::MeasureSize(QWidget* container) {
  if (m_bCreated) return sizeHint().expandedTo(minimumSizeHint());
  setParent(container);
  hide();
  CreateControls();
  const QSize size = sizeHint().expandedTo(minimumSizeHint());
  // Destroy leaves the page parentless and uncreated, so a later Create starts from scratch.
  Destroy();
  return size;
}

void CNewWizPage::Destroy() {
  hide();
  if (QWidget* container = parentWidget(); container && container->layout())
    container->layout()->removeWidget(this);
  // The controls go with the window; the page's members stay for the
  // command to read.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  // The layout is not a widget, so the loop above leaves it; it must go, or the next
  // CreateControls could not install a new one.
  delete layout();
  setParent(nullptr);
  m_bCreated = false;
  m_bActive = false;
}

// ---- wizard -----------------------------------------------------------------

CNewWizDialog::CNewWizDialog(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  m_pPlaceholder = new QWidget(this);
  auto* grid = new QGridLayout(m_pPlaceholder);
  grid->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pPlaceholder, 1);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto button = [this, row](int id, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QStringLiteral("button%1").arg(id));
    // With auto-default off, Enter presses the default button, Next, rather than the last focused
    // button.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
  };
  m_pBack = button(ID_WIZBACK, "<< 前一步(&P)");
  m_pNext = button(ID_WIZNEXT, "下一步(&N) >>");
  m_pFinish = button(ID_WIZFINISH, "完成(&F)");
  m_pExit = button(kWizardCancel, "退出(&E)");
  m_pNext->setDefault(true);
  layout->addLayout(row);

  connect(m_pBack, &QPushButton::clicked, this, &CNewWizDialog::OnWizardBack);
  connect(m_pNext, &QPushButton::clicked, this, &CNewWizDialog::OnWizardNext);
  connect(m_pFinish, &QPushButton::clicked, this, &CNewWizDialog::OnWizardFinish);
  // Exit goes through reject, so each created page's OnQueryCancel is asked first.
  connect(m_pExit, &QPushButton::clicked, this, &CNewWizDialog::reject);
}

CNewWizDialog::~CNewWizDialog() {
  DestroyPages(true);
  // Pages still in the list outlive the wizard; clearing m_pOwner keeps their destructors from
  // calling ForgetPage on it.
  for (CNewWizPage* page : m_listPages) page->m_pOwner = nullptr;
}

void CNewWizDialog::AddPage(CNewWizPage* page, int dialogId) {
  // A repeated dialog id makes PageById find only the earliest page holding it.
  page->m_nDialogId = dialogId;
  page->m_pOwner = this;
  m_listPages.append(page);
}

void CNewWizDialog::ForgetPage(CNewWizPage* page) {
  m_listPages.removeAll(page);
  if (m_pActivePage == page) m_pActivePage = nullptr;
}

void CNewWizDialog::SetPlaceholder(int controlId) {
  m_nPlaceholderId = controlId;
  m_pPlaceholder->setObjectName(QStringLiteral("static%1").arg(controlId));
}

CNewWizPage* CNewWizDialog::PageById(int dialogId) const {
  for (CNewWizPage* page : m_listPages)
    if (page->m_nDialogId == dialogId) return page;
  return nullptr;
}

QPushButton* CNewWizDialog::Button(int id) const {
  switch (id) {
    case ID_WIZBACK:
      return m_pBack;
    case ID_WIZNEXT:
      return m_pNext;
    case ID_WIZFINISH:
      return m_pFinish;
    case kWizardCancel:
      return m_pExit;
    default:
      return nullptr;
  }
}

void CNewWizDialog::EnableButton(int id, bool enable) {
  if (QPushButton* button = Button(id)) button->setEnabled(enable);
}

bool CNewWizDialog::ActivatePage(CNewWizPage* page) {
  if (!page) return false;
  // The new page is created before the old one is asked to leave; if the old one refuses, the new
  // page stays created but hidden and the old one stays active.
  if (!page->m_bCreated && !page->Create(this, m_pPlaceholder)) return false;
  if (m_pActivePage) {
    if (!m_pActivePage->OnKillActive()) return false;
    m_pActivePage->hide();
    m_pActivePage->m_bActive = false;
  }
  page->setEnabled(true);
  page->show();
  page->update();
  m_pActivePage = page;
  page->OnSetActive();
  page->m_bActive = true;
  return true;
}

void CNewWizDialog::setVisible(bool visible) {
  // OnInitDialog runs on the first show of each run, before QDialog places the dialog;
  // DestroyPages clears m_bInitialised, so a later exec runs it again.
  if (visible && !m_bInitialised) {
    m_bInitialised = true;
    OnInitDialog();
  }
  QDialog::setVisible(visible);
}

void CNewWizDialog::FitPages() {
  QSize pages(0, 0);
  for (CNewWizPage* page : m_listPages) pages = pages.expandedTo(page->MeasureSize(m_pPlaceholder));
  m_pPlaceholder->setMinimumSize(pages);
  layout()->activate();
  // Room for the window manager's title bar and borders.
  constexpr int kFrameReserve = 48;
  const QWidget* owner = parentWidget() ? parentWidget()->window() : this;
  if (const QScreen* screen = owner->screen()) {
    const QRect free = screen->availableGeometry();
    // Example: pages 500x400, free area 1280x720 and a hint of 540x800 give excess (-716, 128);
    // only the positive part is taken, so the placeholder's minimum becomes 500x272.
    const QSize excess = sizeHint() - QSize(free.width() - kFrameReserve / 2, free.height() - kFrameReserve);
    if (excess.width() > 0 || excess.height() > 0)
      m_pPlaceholder->setMinimumSize(pages - excess.expandedTo(QSize(0, 0)));
  }
  layout()->activate();
  resize(sizeHint());
}

void CNewWizDialog::OnInitDialog() {
  FitPages();
  if (!m_listPages.isEmpty()) ActivatePage(m_listPages.front());
  EnableButton(ID_WIZBACK, false);
  const bool single = m_listPages.size() < 2;
  EnableButton(ID_WIZFINISH, single);
  EnableButton(ID_WIZNEXT, !single);
}

CNewWizPage* CNewWizDialog::TargetPage(int result, int step) const {
  // A nonzero result is a dialog id, and an unknown id gives null so the wizard stays. Otherwise
  // step moves through the list: from index 1, step -1 gives index 0, and stepping past either end
  // gives null.
  if (result != 0) return PageById(result);
  const qsizetype index = m_listPages.indexOf(m_pActivePage) + step;
  return index >= 0 && index < m_listPages.size() ? m_listPages[index] : nullptr;
}

void CNewWizDialog::OnWizardNext() {
  if (!m_pActivePage) return;
  const int result = m_pActivePage->OnWizardNext();
  if (result == -1) return;
  CNewWizPage* target = TargetPage(result, 1);
  if (!target || !ActivatePage(target)) return;
  target->OnPageShown();
  // Only reaching the last page swaps Next for Finish; a jump by id to another page leaves Next
  // enabled. OnPageShown above runs after Next only, never after Back.
  if (target == m_listPages.back()) {
    EnableButton(ID_WIZNEXT, false);
    EnableButton(ID_WIZFINISH, true);
  }
  EnableButton(ID_WIZBACK, true);
}

void CNewWizDialog::OnWizardBack() {
  if (!m_pActivePage) return;
  const int result = m_pActivePage->OnWizardBack();
  if (result == -1) return;
  CNewWizPage* target = TargetPage(result, -1);
  if (!target || !ActivatePage(target)) return;
  // Finish stays as it was unless the first page is reached.
  if (target == m_listPages.front()) {
    EnableButton(ID_WIZBACK, false);
    EnableButton(ID_WIZFINISH, false);
  }
  EnableButton(ID_WIZNEXT, true);
}

void CNewWizDialog::OnWizardFinish() {
  // The active page must agree to be left, then each created page's OnWizardFinish runs in list
  // order; any refusal keeps the wizard open.
  if (m_pActivePage && !m_pActivePage->OnKillActive()) return;
  for (CNewWizPage* page : m_listPages)
    if (page->m_bCreated && !page->OnWizardFinish()) return;
  done(ID_WIZFINISH);
}

void CNewWizDialog::reject() {
  for (CNewWizPage* page : m_listPages)
    if (page->m_bCreated && !page->OnQueryCancel()) return;
  // Escape and closing the window also arrive here, so the pages' OnQueryCancel decides for them
  // too.
  done(kWizardCancel);
}

void CNewWizDialog::done(int result) {
  QDialog::done(result);
  DestroyPages();
}

void CNewWizDialog::DestroyPages(bool final) {
  for (CNewWizPage* page : m_listPages) {
    if (!page->m_bCreated) continue;
    // A page that refuses to be left keeps its window.
    if (!page->OnKillActive()) {
      // At the wizard's own end a refusing page is taken off the placeholder, so the dialog's
      // child deletion does not delete it.
      if (final) page->setParent(nullptr);
      continue;
    }
    // OnDestroyPage runs while the page's controls still exist.
    page->OnDestroyPage();
    page->Destroy();
  }
  m_pActivePage = nullptr;
  m_bInitialised = false;
}

}  // namespace qs::gui
