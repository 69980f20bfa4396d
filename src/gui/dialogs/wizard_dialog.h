// A small wizard framework: a modal dialog that shows one page at a time in
// the place of a placeholder control, with Back, Next, Finish and Exit
// buttons. Pages are child widgets whose controls are built the first time
// they are shown; their virtual operations decide whether the wizard may
// move on, where to, and whether it may end.
#pragma once

#include <QDialog>
#include <QFont>
#include <QList>
#include <QWidget>

class QPushButton;

namespace qs::gui {

class CNewWizDialog;

// Button ids of the wizard.
inline constexpr int ID_WIZBACK = 12323;
inline constexpr int ID_WIZNEXT = 12324;
inline constexpr int ID_WIZFINISH = 12325;
// What the modal run returns when the wizard ended without Finish.
inline constexpr int kWizardCancel = 2;

class CNewWizPage : public QWidget {
  Q_OBJECT
 public:
  explicit CNewWizPage(QWidget* parent = nullptr);
  ~CNewWizPage() override;

  // The operations the wizard calls.
  virtual bool OnCreatePage() { return true; }
  virtual void OnDestroyPage() {}
  virtual bool OnKillActive() { return true; }
  virtual void OnSetActive() {}
  virtual bool OnQueryCancel() { return true; }
  // 0: the neighbouring page; -1: stay; otherwise the dialog id of the page
  // to go to.
  virtual int OnWizardBack() { return 0; }
  virtual int OnWizardNext() { return 0; }
  virtual bool OnWizardFinish() { return true; }
  virtual void OnPageShown() {}

  CNewWizDialog* m_pWizard = nullptr;
  int m_nDialogId = 0;
  bool m_bCreated = false;
  bool m_bActive = false;
  // Bold title font, made when the page is created.
  QFont m_fontTitle;

 protected:
  // Builds the page's controls (its dialog resource); called when the page
  // window is created.
  virtual void CreateControls() = 0;

 private:
  friend class CNewWizDialog;
  CNewWizDialog* m_pOwner = nullptr;  // the wizard the page was added to
  // Creates the page window inside the wizard; false when OnCreatePage
  // refused.
  bool Create(CNewWizDialog* wizard, QWidget* container);
  // The size the page's controls ask for. A page not yet created builds
  // them inside container to learn it and takes them down again: it stays
  // uncreated, and OnCreatePage is not called.
  QSize MeasureSize(QWidget* container);
  // Destroys the page window (its controls); the page object stays.
  void Destroy();
};

class CNewWizDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CNewWizDialog(QWidget* parent = nullptr);
  ~CNewWizDialog() override;

  // Appends a page (not owned) and records its dialog id.
  void AddPage(CNewWizPage* page, int dialogId);
  // The id of the control whose place the pages take (object name
  // "static<id>").
  void SetPlaceholder(int controlId);

  const QList<CNewWizPage*>& Pages() const { return m_listPages; }
  CNewWizPage* ActivePage() const { return m_pActivePage; }
  CNewWizPage* PageById(int dialogId) const;
  QWidget* Placeholder() const { return m_pPlaceholder; }
  QPushButton* Button(int id) const;

  // The language chosen on a page, read by a later one.
  int m_nLanguage = 0;

  // Shows a page in the placeholder; false when it could not be created or
  // the current page refused to be left.
  bool ActivatePage(CNewWizPage* page);

 public Q_SLOTS:
  void OnWizardBack();
  void OnWizardNext();
  void OnWizardFinish();
  // Exit: every created page must agree.
  void reject() override;
  // Ending the run destroys the page windows.
  void done(int result) override;

 protected:
  // The first showing sizes the wizard for its largest page, activates the
  // first page and sets the buttons, all before the dialog is placed over
  // its owner.
  void setVisible(bool visible) override;
  virtual void OnInitDialog();
  void EnableButton(int id, bool enable);

 private:
  friend class CNewWizPage;
  // Gives the placeholder the size of the largest page, so the wizard
  // keeps one size on every page, and keeps the wizard within the free
  // area of its screen.
  void FitPages();
  // The page a result of OnWizardBack/OnWizardNext leads to, or null.
  CNewWizPage* TargetPage(int result, int step) const;
  // Destroys the page windows; at the wizard's own end (final) a page that
  // refuses is still taken out of the wizard, since the wizard does not own
  // it.
  void DestroyPages(bool final = false);
  void ForgetPage(CNewWizPage* page);

  QList<CNewWizPage*> m_listPages;
  int m_nPlaceholderId = 0;
  CNewWizPage* m_pActivePage = nullptr;
  QWidget* m_pPlaceholder;
  QPushButton* m_pBack;
  QPushButton* m_pNext;
  QPushButton* m_pFinish;
  QPushButton* m_pExit;
  bool m_bInitialised = false;
};

}  // namespace qs::gui
