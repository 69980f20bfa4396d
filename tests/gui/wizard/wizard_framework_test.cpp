// The wizard framework: activation, Next, Back, Finish and Exit with the
// pages' answers, the button states, and the end of the page windows.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "common/test_classes.h"
#include "dialogs/wizard_dialog.h"

using namespace qs::gui;

namespace {

// A page that logs every call and answers as told.
class LogPage : public CNewWizPage {
 public:
  // The page keeps a reference to the shared log, so the log must outlive the page. Wizard
  // declares log before owned for this reason, which makes the log the last of the two to be
  // destroyed.
  LogPage(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}

  // These are the answers of the matching callbacks. All of them default to true, so every step
  // goes ahead until a test turns one off.
  bool create = true, kill = true, cancel = true, finish = true;
  // These values are returned by OnWizardNext and OnWizardBack. As pageAnswersDecideTheTarget
  // shows, 0 moves to the neighbouring page, -1 stays, a known page id jumps to that page, and an
  // unknown id such as 999 also stays.
  int next = 0, back = 0;
  QString text;  // kept across the page window's life

  bool OnCreatePage() override { return Log("create", create); }
  void OnDestroyPage() override { Log("destroy"); }
  bool OnKillActive() override { return Log("kill", kill); }
  void OnSetActive() override { Log("set"); }
  bool OnQueryCancel() override { return Log("cancel", cancel); }
  // The comma operator logs first and then yields back as the answer; the next override works the
  // same way.
  int OnWizardBack() override { return Log("back"), back; }
  int OnWizardNext() override { return Log("next"), next; }
  bool OnWizardFinish() override { return Log("finish", finish); }
  void OnPageShown() override { Log("shown"); }

 protected:
  // Each creation adds a fresh label to the page. finishAsksEveryCreatedPage checks that no QLabel
  // is left once the page window ends.
  void CreateControls() override { new QLabel(m_name, this); }

 private:
  // Appends an entry such as "p1:kill" and passes result through, so each override can log and
  // answer in one expression.
  bool Log(const char* what, bool result = true) {
    m_log << m_name + QLatin1Char(':') + QLatin1String(what);
    return result;
  }
  QString m_name;
  QStringList& m_log;
};

// Page i is named "p" plus i and added with id 200 + i. With four pages, p0 to p3 get ids 200 to
// 203, so 203 names the last page in the jump test.
struct Wizard {
  explicit Wizard(int pages = 4) {
    for (int i = 0; i < pages; ++i) {
      owned.push_back(std::make_unique<LogPage>(QStringLiteral("p%1").arg(i), log));
      dialog.AddPage(owned.back().get(), 200 + i);
    }
    // startShowsFirstPage checks that the placeholder widget made from this id is named
    // "static1225" and becomes the parent of the created pages.
    dialog.SetPlaceholder(1225);
  }
  // Indexes owned directly, with no bounds check; i must be below the page count given to the
  // constructor.
  LogPage& page(int i) { return *owned[size_t(i)]; }
  bool Enabled(int id) { return dialog.Button(id)->isEnabled(); }
  // Back, Next, Finish enabled, as a string "BNF" with "-" for disabled.
  QString Buttons() {
    // For example, the first of four pages gives "-N-", because Back and Finish are disabled
    // there.
    return QString(Enabled(ID_WIZBACK) ? 'B' : '-') + (Enabled(ID_WIZNEXT) ? 'N' : '-') +
           (Enabled(ID_WIZFINISH) ? 'F' : '-');
  }
  // Returns the entries logged so far and empties the log, so each comparison sees only the calls
  // made since the previous Take.
  QStringList Take() {
    QStringList taken = log;
    log.clear();
    return taken;
  }

  QStringList log;
  std::vector<std::unique_ptr<LogPage>> owned;
  // The dialog is declared last, so it is destroyed first, before the pages it was given and the
  // log they write to.
  CNewWizDialog dialog;
};

}  // namespace

class WizardFrameworkTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void startShowsFirstPage() {
    Wizard w;
    w.dialog.show();
    QCOMPARE(w.dialog.ActivePage(), &w.page(0));
    QVERIFY(w.page(0).m_bCreated && w.page(0).m_bActive && w.page(0).isVisible());
    QCOMPARE(w.page(0).m_pWizard, &w.dialog);
    QCOMPARE(w.page(0).parentWidget(), w.dialog.Placeholder());
    QCOMPARE(w.dialog.Placeholder()->objectName(), QStringLiteral("static1225"));
    QVERIFY(!w.page(1).m_bCreated);
    // Showing the dialog creates and activates only p0 and logs no "shown" for it; p1 stays
    // uncreated until it is reached.
    QCOMPARE(w.Take(), QStringList({"p0:create", "p0:set"}));
    QCOMPARE(w.Buttons(), QStringLiteral("-N-"));
    QCOMPARE(w.dialog.Button(ID_WIZBACK)->text(), QString::fromUtf8("<< 前一步(&P)"));
    QCOMPARE(w.dialog.Button(ID_WIZNEXT)->text(), QString::fromUtf8("下一步(&N) >>"));
    QCOMPARE(w.dialog.Button(ID_WIZFINISH)->text(), QString::fromUtf8("完成(&F)"));
    QCOMPARE(w.dialog.Button(kWizardCancel)->text(), QString::fromUtf8("退出(&E)"));

    // With one page there is nowhere to go, so Back and Next are disabled and only Finish is
    // enabled.
    Wizard single(1);
    single.dialog.show();
    QCOMPARE(single.Buttons(), QStringLiteral("--F"));
  }

  void nextAndBackSetButtons() {
    Wizard w;
    w.dialog.show();
    w.Take();
    w.dialog.OnWizardNext();
    QCOMPARE(w.dialog.ActivePage(), &w.page(1));
    // The order is: the current page answers Next, the target is created, the current page is
    // asked to be left, then the target is set active and shown. Creation comes before leaving,
    // which is why a refused creation leaves p0 untouched.
    QCOMPARE(w.Take(), QStringList({"p0:next", "p1:create", "p0:kill", "p1:set", "p1:shown"}));
    QVERIFY(!w.page(0).isVisible() && !w.page(0).m_bActive);
    QCOMPARE(w.Buttons(), QStringLiteral("BN-"));
    w.dialog.OnWizardNext();
    w.dialog.OnWizardNext();
    QCOMPARE(w.dialog.ActivePage(), &w.page(3));
    QCOMPARE(w.Buttons(), QStringLiteral("B-F"));
    // Next on the last page leads nowhere.
    w.Take();
    // On the last page the Next answer is asked, but no page is left or created.
    w.dialog.OnWizardNext();
    QCOMPARE(w.Take(), QStringList({"p3:next"}));

    // Back from the last page keeps Finish enabled ...
    w.dialog.OnWizardBack();
    QCOMPARE(w.dialog.ActivePage(), &w.page(2));
    // Moving Back logs no create, because p2 already exists, and no "shown" entry.
    QCOMPARE(w.Take(), QStringList({"p3:back", "p3:kill", "p2:set"}));
    QCOMPARE(w.Buttons(), QStringLiteral("BNF"));
    // ... until the first page is reached.
    w.dialog.OnWizardBack();
    w.dialog.OnWizardBack();
    QCOMPARE(w.dialog.ActivePage(), &w.page(0));
    QCOMPARE(w.Buttons(), QStringLiteral("-N-"));
    // Going forward again does not create pages twice.
    w.Take();
    w.dialog.OnWizardNext();
    QCOMPARE(w.Take(), QStringList({"p0:next", "p0:kill", "p1:set", "p1:shown"}));
  }

  void pageAnswersDecideTheTarget() {
    Wizard w;
    w.dialog.show();
    w.page(0).next = -1;  // stay
    w.dialog.OnWizardNext();
    QCOMPARE(w.dialog.ActivePage(), &w.page(0));
    w.page(0).next = 203;  // jump to the last page by its id
    w.dialog.OnWizardNext();
    QCOMPARE(w.dialog.ActivePage(), &w.page(3));
    QCOMPARE(w.Buttons(), QStringLiteral("B-F"));
    // Jumping straight from p0 to p3 skips p1, so p1 is never created.
    QVERIFY(!w.page(1).m_bCreated);
    w.page(3).back = 999;  // no such page
    w.dialog.OnWizardBack();
    QCOMPARE(w.dialog.ActivePage(), &w.page(3));
    w.page(3).back = 200;
    w.dialog.OnWizardBack();
    QCOMPARE(w.dialog.ActivePage(), &w.page(0));
    QCOMPARE(w.Buttons(), QStringLiteral("-N-"));
  }

  void refusalsStopTheActivation() {
    Wizard w;
    w.dialog.show();
    // A page that refuses its creation changes nothing, not even the
    // buttons.
    w.page(1).create = false;
    // p1 refuses its creation, so p0 keeps its window, its active state and its button states.
    w.dialog.OnWizardNext();
    QCOMPARE(w.dialog.ActivePage(), &w.page(0));
    QVERIFY(w.page(0).m_bActive && w.page(0).isVisible());
    QVERIFY(!w.page(1).isVisible());
    QCOMPARE(w.Buttons(), QStringLiteral("-N-"));
    // A page that refuses to be left stays.
    w.page(0).kill = false;
    // p0 refuses to be left, so the move stops even though p1 could now be created.
    w.dialog.OnWizardNext();
    QCOMPARE(w.dialog.ActivePage(), &w.page(0));
    QVERIFY(w.page(0).isVisible());
    QCOMPARE(w.Buttons(), QStringLiteral("-N-"));
    w.page(0).kill = true;
    w.dialog.OnWizardNext();
    QCOMPARE(w.dialog.ActivePage(), &w.page(1));
  }

  void finishAsksEveryCreatedPage() {
    Wizard w;
    w.dialog.show();
    w.dialog.OnWizardNext();  // pages 0 and 1 created
    w.Take();
    w.page(0).finish = false;
    // Finish first asks the active page p1 whether it can be left, then asks the created pages in
    // order. p0 refuses, so p1 is never asked and the dialog stays open.
    w.dialog.OnWizardFinish();
    QVERIFY(w.dialog.isVisible());
    QCOMPARE(w.Take(), QStringList({"p1:kill", "p0:finish"}));
    w.page(0).finish = true;
    w.page(1).kill = false;
    // When the active page refuses to be left, no page is asked to finish at all.
    w.dialog.OnWizardFinish();
    QVERIFY(w.dialog.isVisible());
    QCOMPARE(w.Take(), QStringList({"p1:kill"}));
    w.page(1).kill = true;
    w.dialog.OnWizardFinish();
    QCOMPARE(w.dialog.result(), ID_WIZFINISH);
    QVERIFY(!w.dialog.isVisible());
    // Then the page windows end, in order; the pages stay.
    QCOMPARE(w.Take(), QStringList({"p1:kill", "p0:finish", "p1:finish", "p0:kill", "p0:destroy", "p1:kill",
                                    "p1:destroy"}));
    // Only the windows end: m_bCreated is cleared, while the LogPage objects stay owned by the
    // fixture.
    QVERIFY(!w.page(0).m_bCreated && !w.page(1).m_bCreated);
    QVERIFY(w.page(0).findChildren<QLabel*>().isEmpty());
  }

  void exitNeedsEveryPagesConsent() {
    Wizard w;
    w.dialog.show();
    w.dialog.OnWizardNext();
    w.Take();
    w.page(1).cancel = false;
    // Closing asks each created page in order whether it may be cancelled. p1 refuses, so the
    // dialog stays visible.
    w.dialog.reject();
    QVERIFY(w.dialog.isVisible());
    QCOMPARE(w.Take(), QStringList({"p0:cancel", "p1:cancel"}));
    w.page(1).cancel = true;
    // With every page consenting, the Exit button closes the dialog with result kWizardCancel and
    // ends the page windows.
    w.dialog.Button(kWizardCancel)->click();
    QCOMPARE(w.dialog.result(), kWizardCancel);
    QVERIFY(!w.page(1).m_bCreated);
  }

  void pageRefusingToEndKeepsItsWindow() {
    Wizard w(2);
    w.dialog.show();
    w.page(0).kill = false;
    // p0 refuses to be left while the dialog closes, so its window stays created, and its refused
    // kill is the last logged call.
    w.dialog.done(kWizardCancel);
    QVERIFY(w.page(0).m_bCreated);
    QCOMPARE(w.log.back(), QStringLiteral("p0:kill"));
  }

  void modalRunReturnsFinish() {
    Wizard w(2);
    // A zero-delay timer runs the lambda once exec has started its event loop. Using the dialog as
    // context ties the lambda to the dialog's lifetime.
    QTimer::singleShot(0, &w.dialog, [&w] {
      w.dialog.OnWizardNext();
      w.dialog.Button(ID_WIZFINISH)->click();
    });
    QCOMPARE(w.dialog.exec(), ID_WIZFINISH);
    // The same dialog is run a second time, after the first run has already ended its page
    // windows.
    QTimer::singleShot(0, &w.dialog, [&w] { w.dialog.Button(kWizardCancel)->click(); });
    QCOMPARE(w.dialog.exec(), kWizardCancel);
  }
};

// This static object registers the test class with the shared runner when the program starts.
static RegisterTest<WizardFrameworkTest> registerWizardFrameworkTest;
#include "wizard_framework_test.moc"
