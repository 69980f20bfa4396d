// The new-project wizard's pages: their controls and first values, the
// checks of the first two pages with their messages, the path text, the
// file list of page 3, the description that follows the language, what
// Finish hands on, and the command from the wizard to the project on disk.
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "base/gui_text.h"
#include "base/message_box.h"
#include "common/fake_frame.h"
#include "common/test_classes.h"
#include "common/test_files.h"
#include "core/model/workspace.h"
#include "core/project/project_messages.h"
#include "core/project/project_session.h"
#include "dialogs/wizard_command.h"
#include "dialogs/wizard_file_drop_list.h"
#include "dialogs/wizard_new_project.h"

using namespace qs;
using namespace qs::gui;
using namespace qs::gui::test;

namespace {

// Converts a UTF-8 message constant through FromUtf8, so the kMsg texts can stand in data rows and
// be compared with the texts a MessageLog caught.
QString Utf8(std::string_view text) { return FromUtf8(text); }

// A wizard on the session's registry, shown, with page 0 filled in.
struct OpenWizard {
  // The location is set after show(), replacing the working folder the page starts with;
  // frame.Folder() is used as it is, so tests append a name to it with no separator of their own.
  explicit OpenWizard(FakeFrame& frame) : wizard(&frame.Session().Registry()) {
    wizard.show();
    Find<QLineEdit>(&wizard.m_page0, "edit1033")->setText(QString::fromStdString(frame.Folder()));
  }
  // Fills only the name edit; nothing is checked or stored until the wizard's Next runs.
  void Name(const QString& name) { Find<QLineEdit>(&wizard.m_page0, "edit1031")->setText(name); }
  // Fills the name first because page 0's Next refuses an empty name and would keep To() from
  // moving.
  void NameAndGoTo(const QString& name, int n) {
    Name(name);
    To(n);
  }
  // Next from page 0 to page n.
  void To(int n) {
    while (wizard.Pages().indexOf(wizard.ActivePage()) < n) wizard.OnWizardNext();
  }
  // Held by value, so it is destroyed with the helper, before the FakeFrame each test declares
  // ahead of it.
  CNewProjectMain wizard;
};

}  // namespace

// QtTest runs each private slot as one test and calls init() before each; the *_data slots supply
// rows for the slot of the same name.
class NewProjectWizardTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Several tests read or change the current folder, and the first page builds its location from
  // it, so every test starts from the temp folder.
  void init() { QDir::setCurrent(QDir::tempPath()); }

  // Built with a null registry and never shown; the order of the page ids is the order Pages()
  // returns, which To() and indexOf() rely on.
  void wizardAndPageIds() {
    CNewProjectMain wizard(nullptr);
    QCOMPARE(wizard.objectName(), QStringLiteral("dialog130"));
    QCOMPARE(wizard.windowTitle(), QString::fromUtf8("新工程"));
    QCOMPARE(wizard.Placeholder()->objectName(), QStringLiteral("static1225"));
    QList<int> ids;
    for (CNewWizPage* page : wizard.Pages()) ids << page->m_nDialogId;
    QCOMPARE(ids, QList<int>({131, 132, 153, 154}));
  }

  void firstPageStart() {
    FakeFrame frame;
    // The location edit starts from the current folder, so the frame's folder is made current
    // before the wizard is built.
    QVERIFY(QDir::setCurrent(QString::fromStdString(frame.Folder())));
    CNewProjectMain wizard(nullptr);
    wizard.show();
    QWidget* page = &wizard.m_page0;
    auto* list = Find<QListWidget>(page, "list1226");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QString::fromUtf8("新工程"));
    // The single type entry carries 100 as its user data, which Finish later hands on as the
    // request's type.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 100);
    QVERIFY(list->item(0)->isSelected());
    QCOMPARE(list->iconSize(), QSize(32, 32));
    // The working folder, ending in "/".
    const QString here = QDir::currentPath() + u'/';
    QCOMPARE(Find<QLineEdit>(page, "edit1033")->text(), here);
    // The page holds the converted path already once shown, not only after Next.
    QCOMPARE(wizard.m_page0.m_strLocation, ToPath(here));
    QCOMPARE(Find<QLabel>(page, "static1227")->text(), QString::fromUtf8("提示:系统将为您创建一个新工程"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const char* name : {"edit1031", "edit1033", "static1228"})
      QCOMPARE(Find<QWidget>(page, name)->font(), fixed);
    // Focus arrives through events, so QTRY_COMPARE polls until the name edit has it instead of
    // checking once.
    QApplication::setActiveWindow(&wizard);
    QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(page, "edit1031"));
    // Returns to the temp folder so later tests do not start inside this frame's folder.
    QDir::setCurrent(QDir::tempPath());
  }

  // With a project open the program works in its folder; the new project
  // is proposed beside it, not inside it.
  void firstPageProposesAFolderBesideTheOpenProject() {
    FakeFrame frame;
    frame.NewSampleProject();
    QVERIFY(frame.Session().IsProjectOpen());
    // The project's own folder is made current; the expected location below is frame.Folder(), the
    // folder that holds the project folder.
    QVERIFY(QDir::setCurrent(FromPath(frame.Session().m_strProjectDir)));
    CNewProjectMain wizard(nullptr);
    wizard.show();
    QCOMPARE(Find<QLineEdit>(&wizard.m_page0, "edit1033")->text(), QString::fromStdString(frame.Folder()));
    QCOMPARE(wizard.m_page0.m_strLocation, frame.Folder());
    QDir::setCurrent(QDir::tempPath());
  }

  // PathText appends the name to the location as given, dropping one leading uppercase "C":
  // "CMyProject" shows "MyProject", "cDemo" keeps its lowercase c, "C" alone leaves just "/work",
  // and an empty name leaves the location with its "/".
  void pathTextDropsALeadingC() {
    const struct {
      const char *location, *name, *shown;
    } cases[] = {
        {"/work/", "CMyProject", "Path:/work/MyProject"},
        {"/work/", "Demo", "Path:/work/Demo"},
        {"/work/", "cDemo", "Path:/work/cDemo"},
        {"/work", "C", "Path:/work"},
        {"/work/", "", "Path:/work/"},
    };
    // The static PathText is checked on its own first, without any wizard.
    for (const auto& c : cases)
      QCOMPARE(CNewProjectPage0::PathText(QString::fromLatin1(c.location), QString::fromLatin1(c.name)),
               QString::fromLatin1(c.shown));
    // The page shows it while typing; the name itself keeps its "C".
    FakeFrame frame;
    OpenWizard w(frame);
    w.Name(QStringLiteral("CMyProject"));
    // The label follows the name edit at once, before any Next.
    QCOMPARE(Find<QLabel>(&w.wizard.m_page0, "static1228")->text(),
             QStringLiteral("Path:") + QString::fromStdString(frame.Folder()) + QStringLiteral("MyProject"));
    w.wizard.OnWizardNext();
    QCOMPARE(w.wizard.m_page0.m_strName, std::string("CMyProject"));
    // After Next the location holds the typed folder with the full name appended, "C" included.
    QCOMPARE(w.wizard.m_page0.m_strLocation, frame.Folder() + "CMyProject");
  }

  // An empty message column means the name must pass: no box, page 1 active and the trimmed name
  // stored.
  void firstPageChecks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << Utf8(kMsgEnterProjectName);
    // Blanks alone count as no name, so the name is trimmed before the emptiness check.
    QTest::newRow("blanks only") << "  \t " << Utf8(kMsgEnterProjectName);
    QTest::newRow("blank inside") << "my demo" << Utf8(kMsgBadProjectName);
    QTest::newRow("hyphen") << "my-demo" << Utf8(kMsgBadProjectName);
    QTest::newRow("chinese") << QString::fromUtf8("演示") << Utf8(kMsgBadProjectName);
    QTest::newRow("slash") << "a/b" << Utf8(kMsgBadProjectName);
    // "Demo" clashes only because firstPageChecks creates a project of that name in the frame
    // folder first.
    QTest::newRow("exists") << "Demo" << Utf8(kMsgProjectExists);
    QTest::newRow("trimmed and fine") << "  New_1 " << QString();
  }
  void firstPageChecks() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    FakeFrame frame;
    // Makes the existing project that the "exists" row runs into.
    frame.NewProject("Demo");
    // Declared before the wizard so it catches the box that Next raises.
    MessageLog log;
    OpenWizard w(frame);
    w.Name(name);
    w.wizard.OnWizardNext();
    if (message.isEmpty()) {
      QVERIFY(log.texts.isEmpty());
      QCOMPARE(w.wizard.ActivePage(), &w.wizard.m_page1);
      QCOMPARE(w.wizard.m_page0.m_strName, std::string("New_1"));
      return;
    }
    QCOMPARE(log.texts, QStringList({message}));
    // Each failing name gives exactly one box, an OK box with the information icon.
    QCOMPARE(log.types.front(), unsigned(MB_OK | MB_ICONINFORMATION));
    QCOMPARE(w.wizard.ActivePage(), &w.wizard.m_page0);
  }

  // The location and the name are joined as typed: "…Work" with "Demo" gives "…WorkDemo", "…Work/"
  // gives "…Work/Demo".
  void locationRunsIntoTheName() {
    FakeFrame frame;
    MessageLog log;
    OpenWizard w(frame);
    w.Name(QStringLiteral("Demo"));
    auto* location = Find<QLineEdit>(&w.wizard.m_page0, "edit1033");
    // An empty location stays without a message.
    location->clear();
    // Next stays on page 0 and the log stays empty.
    w.wizard.OnWizardNext();
    QCOMPARE(w.wizard.ActivePage(), &w.wizard.m_page0);
    QVERIFY(log.texts.isEmpty());
    // No separator is put between the location and the name.
    const std::string work = frame.Folder() + "Work";
    location->setText(QString::fromStdString(work));
    w.wizard.OnWizardNext();
    QCOMPARE(w.wizard.m_page0.m_strLocation, work + "Demo");
    // Back to page 0 so the location can be typed again with a trailing "/".
    w.wizard.OnWizardBack();
    location->setText(QString::fromStdString(work + "/"));
    w.wizard.OnWizardNext();
    QCOMPARE(w.wizard.m_page0.m_strLocation, work + "/Demo");
  }

  void typeMustBeChosen() {
    FakeFrame frame;
    MessageLog log;
    OpenWizard w(frame);
    w.Name(QStringLiteral("Demo"));
    auto* list = Find<QListWidget>(&w.wizard.m_page0, "list1226");
    auto* hint = Find<QLabel>(&w.wizard.m_page0, "static1227");
    // A click on the list names the type chosen, or nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(hint->text(), Utf8(kMsgNewProjectHint));
    list->clearSelection();
    // A click near the viewport's top right corner, where the test expects no item, empties the
    // hint.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() - 2, 2));
    QCOMPARE(hint->text(), QString());
    list->clearSelection();
    // With nothing selected Next names the missing choice and stays on page 0.
    w.wizard.OnWizardNext();
    QCOMPARE(log.texts, QStringList({Utf8(kMsgChooseProjectType)}));
    QCOMPARE(w.wizard.ActivePage(), &w.wizard.m_page0);
  }

  // Page 1 starts with the title "标题", the combo at index 2 and the "无" entry, user data 0,
  // selected; the other entries carry 1000 and 1001.
  void secondPageControlsAndCheck() {
    FakeFrame frame;
    MessageLog log;
    OpenWizard w(frame);
    w.Name(QStringLiteral("Demo"));
    w.To(1);
    QWidget* page = &w.wizard.m_page1;
    QCOMPARE(Find<QLineEdit>(page, "edit1031")->text(), QString::fromUtf8("标题"));
    auto* combo = Find<QComboBox>(page, "combo1000");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(combo->itemText(0), QString::fromUtf8("简体中文(中国大陆)"));
    QCOMPARE(combo->itemData(1).toInt(), 1001);
    auto* list = Find<QListWidget>(page, "list1226");
    QStringList entries;
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i) {
      entries << list->item(i)->text();
      ids << list->item(i)->data(Qt::UserRole).toInt();
    }
    // Each library with its catalogue file in the column at the tab stop.
    QCOMPARE(entries, QStringList({QString::fromUtf8("无"), "Grid Controls\tGridLib.txt",
                                   "Docking Panels\tDockKit.txt"}));
    QCOMPARE(ids, QList<int>({0, 1000, 1001}));
    QVERIFY(list->item(0)->isSelected());

    // A changed combo takes effect at once; Next hands it to the wizard.
    combo->setCurrentIndex(0);
    // Index 0 maps to 1000 in the page's member as soon as the combo changes, without Next.
    QCOMPARE(w.wizard.m_page1.m_nLanguage, 1000);
    list->clearSelection();
    w.wizard.OnWizardNext();
    QCOMPARE(log.texts, QStringList({Utf8(kMsgChooseComponent)}));
    QCOMPARE(w.wizard.ActivePage(), &w.wizard.m_page1);
    // Although Next failed on the component, the wizard already holds the new language, so Next
    // copies the language before it checks the list.
    QCOMPARE(w.wizard.m_nLanguage, 1000);
    // Row 2 carries 1001, which becomes the page's component once Next passes.
    list->item(2)->setSelected(true);
    Find<QLineEdit>(page, "edit1031")->setText(QString::fromUtf8("手册"));
    w.wizard.OnWizardNext();
    QCOMPARE(w.wizard.ActivePage(), &w.wizard.m_page2);
    QCOMPARE(w.wizard.m_page1.m_nComponent, 1001);
    // The title is stored through ToProject, the conversion the project strings use.
    QCOMPARE(w.wizard.m_page1.m_strTitle, ToProject(QString::fromUtf8("手册")));
  }

  // The wizard takes the size of its largest page before it is shown, keeps
  // it on every page, stands centred over its owner and fits a 1024x768
  // screen with a panel and a title bar.
  void oneSizeForEveryPage() {
    FakeFrame frame;
    QWidget owner;
    // An owner at a known place gives a known centre to measure the wizard against.
    owner.setGeometry(40, 20, 720, 560);
    owner.show();
    CNewProjectMain wizard(&frame.Session().Registry(), &owner);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    Find<QLineEdit>(&wizard.m_page0, "edit1033")->setText(QString::fromStdString(frame.Folder()));
    Find<QLineEdit>(&wizard.m_page0, "edit1031")->setText(QStringLiteral("Demo"));
    const QRect first = wizard.geometry();
    // The height limit works out to 768 - 40 - 30 = 698 pixels.
    QVERIFY2(first.width() <= 1024 && first.height() <= 768 - 40 - 30,
             qPrintable(QStringLiteral("%1x%2").arg(first.width()).arg(first.height())));
    const QPoint offCentre = first.center() - owner.geometry().center();
    // One pixel of play allows for halving an odd difference in size.
    QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
    // The page index is asserted before each Next, so a Next that skipped or stuck on a page fails
    // here.
    for (int page = 0; page < 4; ++page) {
      QCOMPARE(wizard.Pages().indexOf(wizard.ActivePage()), page);
      // Lets the page switch and any layout run before the geometry is compared.
      QApplication::processEvents();
      QCOMPARE(wizard.geometry(), first);
      // The page and every button lie inside the wizard.
      const QRect inside = wizard.rect();
      QVERIFY(
          inside.contains(QRect(wizard.ActivePage()->mapTo(&wizard, QPoint()), wizard.ActivePage()->size())));
      for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, kWizardCancel}) {
        QPushButton* button = wizard.Button(id);
        QVERIFY(inside.contains(QRect(button->mapTo(&wizard, QPoint()), button->size())));
      }
      // No page is squeezed below what its controls need.
      QVERIFY(wizard.ActivePage()->width() >= wizard.ActivePage()->minimumSizeHint().width());
      QVERIFY(wizard.ActivePage()->height() >= wizard.ActivePage()->minimumSizeHint().height());
      wizard.OnWizardNext();
    }
  }

  // The file list's columns: 60 percent of the list's width for the name,
  // the rest less a scroll bar for the description, from the first showing
  // of the page and again after the wizard was made wider.
  void fileListColumnsFollowTheWidth() {
    FakeFrame frame;
    OpenWizard w(frame);
    w.NameAndGoTo(QStringLiteral("Demo"), 2);
    auto* list = Find<CFileDropListCtrl>(&w.wizard.m_page2, "list1226");
    // The scroll bar's width comes from the list's own style, as the page takes it.
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    auto check = [&] {
      const int width = list->contentsRect().width();
      // For a contents width of 500 the name column is 300 and the description 200 less the scroll
      // bar; integer division rounds down.
      QCOMPARE(list->columnWidth(0), width * 60 / 100);
      QCOMPARE(list->columnWidth(1), width - width * 60 / 100 - scrollBar);
    };
    // The columns are set when the page is first shown, so the test waits for the list to be
    // visible.
    QTRY_VERIFY(list->isVisible());
    QApplication::processEvents();
    // Over 200 pixels shows the columns were sized from a laid-out list before the formula is
    // checked.
    QVERIFY(list->columnWidth(0) > 200);
    check();
    // Widened by 200 pixels; the columns must follow the new width.
    w.wizard.resize(w.wizard.width() + 200, w.wizard.height());
    QApplication::processEvents();
    check();
  }

  void descriptionFollowsTheLanguage() {
    FakeFrame frame;
    OpenWizard w(frame);
    w.Name(QStringLiteral("Demo"));
    w.To(3);
    auto* description = Find<QPlainTextEdit>(&w.wizard.m_page3, "edit1031");
    // The combo's start index 2 means language 1002, so page 3 opens with that language's default
    // description and records 1002 as shown.
    QCOMPARE(description->toPlainText(), FromProject(DefaultProjectDescription(1002)));
    QCOMPARE(w.wizard.m_page3.m_nShownLanguage, 1002);
    // Typed text survives a visit back as long as the language stays ...
    description->setPlainText(QStringLiteral("my words"));
    w.wizard.OnWizardBack();
    // Same language, so the typed text is left alone.
    w.wizard.OnWizardNext();
    QCOMPARE(description->toPlainText(), QStringLiteral("my words"));
    // ... and gives way to the default of another language.
    w.wizard.OnWizardBack();
    w.wizard.OnWizardBack();
    // Index 1 is language 1001; To(3) walks on from page 1, the page now active.
    Find<QComboBox>(&w.wizard.m_page1, "combo1000")->setCurrentIndex(1);
    w.To(3);
    QCOMPARE(description->toPlainText(), FromProject(DefaultProjectDescription(1001)));
    // The page's stored description already holds the new default on arrival, before any Next on
    // page 3.
    QCOMPARE(w.wizard.m_page3.m_strDescription, DefaultProjectDescription(1001));
    // Page 4's other edits and their fonts.
    const struct {
      const char* name;
      const char* text;
    } edits[] = {{"edit1032", "Author Name"},
                 {"edit1033", ""},
                 {"edit1034", "mailto:"},
                 {"edit1035", "http://"},
                 {"edit1023", "Author Company Name"},
                 {"edit1024", "(C)Copyright ? 2000,All Rights Reversed"}};
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Each edit starts with the text in the table and uses the fixed system font.
    for (const auto& e : edits) {
      QCOMPARE(Find<QLineEdit>(&w.wizard.m_page3, e.name)->text(), QString::fromLatin1(e.text));
      QCOMPARE(Find<QLineEdit>(&w.wizard.m_page3, e.name)->font(), fixed);
    }
  }

  void fileListCollectsOnNext() {
    FakeFrame frame;
    OpenWizard w(frame);
    w.Name(QStringLiteral("Demo"));
    w.To(2);
    QStringList offered = {"/src/a.h", "/src/b.cpp"};
    QString filterSeen;
    // The chooser is swapped for one that records the filter and returns offered; the returned old
    // chooser is put back at the end.
    auto previous = CNewProjectPage2::SetFileChooser([&](QWidget*, const QString& filter) {
      filterSeen = filter;
      return offered;
    });
    auto* list = Find<CFileDropListCtrl>(&w.wizard.m_page2, "list1226");
    QCOMPARE(list->headerItem()->text(0), QString::fromUtf8("文件名"));
    QCOMPARE(list->headerItem()->text(1), QString::fromUtf8("描述"));
    Find<QPushButton>(&w.wizard.m_page2, "button1001")->click();
    // The filter's parts are separated by "|" and it ends with an entry for all files.
    QVERIFY(filterSeen.startsWith("Source Files (.c;.cc;.cxx;.cpp;.def;.rc;.rc2;.h;.hpp;.hxx;.inl;.hm)|"));
    QVERIFY(filterSeen.endsWith("|All Files (*.*)|*.*||"));
    // Each file goes to the top: the last chosen ends up first.
    QCOMPARE(list->topLevelItemCount(), 2);
    // The description column is filled from the file's kind, here "Source Code file", with an icon
    // in the name column.
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("/src/b.cpp"));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Source Code file"));
    QVERIFY(!list->topLevelItem(0)->icon(0).isNull());
    // The add button takes duplicates; a drop would not.
    offered = {"/src/a.h"};
    Find<QPushButton>(&w.wizard.m_page2, "button1001")->click();
    QCOMPARE(list->topLevelItemCount(), 3);
    // An item with an empty name is put in the middle; the list gathered by Next below holds only
    // the three paths, top to bottom.
    list->insertTopLevelItem(1, new QTreeWidgetItem(QStringList{QString()}));
    w.wizard.OnWizardNext();
    QCOMPARE(w.wizard.m_page2.m_listFiles, QStringList({"/src/a.h", "/src/b.cpp", "/src/a.h"}));

    // After going back, files added count only after Next on that page:
    // Finish, still enabled, keeps the earlier list.
    w.wizard.OnWizardBack();
    QVERIFY(w.wizard.Button(ID_WIZFINISH)->isEnabled());
    // button1007 empties the list on screen; m_listFiles still holds what the last Next gathered.
    Find<QPushButton>(&w.wizard.m_page2, "button1007")->click();
    QCOMPARE(list->topLevelItemCount(), 0);
    w.wizard.OnWizardFinish();
    // The dialog's result is the Finish id, not QDialog::Accepted.
    QCOMPARE(w.wizard.result(), ID_WIZFINISH);
    QCOMPARE(w.wizard.m_page2.m_listFiles, QStringList({"/src/a.h", "/src/b.cpp", "/src/a.h"}));
    CNewProjectPage2::SetFileChooser(previous);
  }

  void finishHandsOnEveryField() {
    FakeFrame frame;
    OpenWizard w(frame);
    // The blanks around the name are trimmed, so both the name and the end of the location read
    // "Demo".
    w.Name(QStringLiteral(" Demo "));
    w.To(1);
    Find<QComboBox>(&w.wizard.m_page1, "combo1000")->setCurrentIndex(0);
    // Row 1 carries 1000, the component expected in the request.
    Find<QListWidget>(&w.wizard.m_page1, "list1226")->setCurrentRow(1);
    w.To(3);
    Find<QLineEdit>(&w.wizard.m_page3, "edit1032")->setText(QString::fromUtf8("王"));
    Find<QLineEdit>(&w.wizard.m_page3, "edit1033")->setText(QStringLiteral("Docs"));
    // Finish is pressed from page 3 through its button rather than OnWizardFinish.
    w.wizard.Button(ID_WIZFINISH)->click();
    QCOMPARE(w.wizard.result(), ID_WIZFINISH);
    const NewProjectRequest r = w.wizard.Request();
    QCOMPARE(r.location, frame.Folder() + "Demo");
    QCOMPARE(r.name, std::string("Demo"));
    QCOMPARE(r.type, 100);
    // The title edit was never touched, so it matches the default request's title.
    QCOMPARE(r.title, DefaultNewProjectRequest().title);
    QCOMPARE(r.language, 1000);
    QCOMPARE(r.component, 1000);
    QVERIFY(r.files.empty());
    // Page 3 was first reached after the language became 1000, so it carries that language's
    // default description.
    QCOMPARE(r.description, DefaultProjectDescription(1000));
    QCOMPARE(r.author, ToProject(QString::fromUtf8("王")));
    QCOMPARE(r.department, std::string("Docs"));
    // The untouched edits are handed on with their starting texts.
    QCOMPARE(r.email, std::string("mailto:"));
    QCOMPARE(r.url, std::string("http://"));
    QCOMPARE(r.company, std::string("Author Company Name"));
    QCOMPARE(r.copyright, std::string("(C)Copyright ? 2000,All Rights Reversed"));
  }

  void commandCreatesTheProject() {
    FakeFrame frame;
    // An open project lets the test check that the command saves it before switching.
    frame.NewProject("Old");
    MessageLog log;
    const std::string header = std::string(QS_SOURCE_RESOURCES) + "/sample/Header Files/Shape.h";
    const std::string source = std::string(QS_SOURCE_RESOURCES) + "/sample/Source Code/Shape.cpp";
    // The chooser returns the source before the header, so the copy by kind below does not rest on
    // order.
    auto previous = CNewProjectPage2::SetFileChooser([&](QWidget*, const QString&) {
      return QStringList{QString::fromStdString(source), QString::fromStdString(header)};
    });
    const int refreshesBefore = frame.projectRefreshes;
    // Drives the wizard that the command opens: location and name on page 0, Next to page 2, add
    // the two files, Next to page 3, Finish.
    WhenModal<CNewProjectMain>([&frame](CNewProjectMain* wizard) {
      Find<QLineEdit>(&wizard->m_page0, "edit1033")->setText(QString::fromStdString(frame.Folder()));
      Find<QLineEdit>(&wizard->m_page0, "edit1031")->setText(QStringLiteral("Fresh"));
      wizard->Button(ID_WIZNEXT)->click();
      wizard->Button(ID_WIZNEXT)->click();
      Find<QPushButton>(&wizard->m_page2, "button1001")->click();
      wizard->Button(ID_WIZNEXT)->click();
      wizard->Button(ID_WIZFINISH)->click();
    });
    // The command returns true once the project is made.
    QVERIFY(RunNewProjectCommand(nullptr));
    ProjectSession& session = frame.Session();
    // The project folder is the location plus the name plus "/".
    const std::string folder = frame.Folder() + "Fresh/";
    QCOMPARE(session.m_strProjectDir, folder);
    QCOMPARE(session.m_strProjectName, std::string("Fresh"));
    QVERIFY(Exists(folder + "Fresh.qsp"));
    for (const char* sub : {"Header Files", "Source Code", "Output_Chs", "Output_GB5", "Output_Eng"})
      QVERIFY2(Exists(folder + sub), sub);
    // Each file is copied by its kind, the header under "Header Files" and the source under
    // "Source Code", with its bytes unchanged.
    QCOMPARE(ReadBytes(folder + "Header Files/Shape.h"), ReadBytes(header));
    QCOMPARE(ReadBytes(folder + "Source Code/Shape.cpp"), ReadBytes(source));
    // The old project was saved, the new headers analysed, the views shown.
    QVERIFY(Exists(frame.Folder() + "Old/Old.qsp"));
    // The copied header has been analysed, since its class is now in the workspace.
    QVERIFY(session.WorkSpace().FindClass("CShape") != nullptr);
    QVERIFY(frame.projectRefreshes > refreshesBefore);
    QCOMPARE(frame.workspaceShown, QList<bool>({true}));
    // The new project file heads the recent list.
    QCOMPARE(session.m_listRecentProjects.front(), folder + "Fresh.qsp");
    QVERIFY(log.texts.isEmpty());
    CNewProjectPage2::SetFileChooser(previous);
  }

  void commandExitChangesNothing() {
    FakeFrame frame;
    frame.NewProject("Old");
    const int refreshes = frame.projectRefreshes;
    // The location keeps the wizard's own start value; Cancel is pressed on page 1.
    WhenModal<CNewProjectMain>([](CNewProjectMain* wizard) {
      Find<QLineEdit>(&wizard->m_page0, "edit1031")->setText(QStringLiteral("Never"));
      wizard->Button(ID_WIZNEXT)->click();
      wizard->Button(kWizardCancel)->click();
    });
    // Cancel makes the command return false and leaves the old project, the refresh count and the
    // workspace view untouched.
    QVERIFY(!RunNewProjectCommand(nullptr));
    QCOMPARE(frame.Session().m_strProjectName, std::string("Old"));
    QCOMPARE(frame.projectRefreshes, refreshes);
    QVERIFY(frame.workspaceShown.isEmpty());
  }

  void commandReportsAProjectFileItCannotWrite() {
    FakeFrame frame;
    MessageLog log;
    // A file where the project folder should be: nothing can be written.
    WriteBytes(frame.Folder() + "Blocked", "x");
    WhenModal<CNewProjectMain>([&frame](CNewProjectMain* wizard) {
      Find<QLineEdit>(&wizard->m_page0, "edit1033")->setText(QString::fromStdString(frame.Folder()));
      Find<QLineEdit>(&wizard->m_page0, "edit1031")->setText(QStringLiteral("Blocked"));
      // Three Nexts reach page 3 from page 0, then Finish.
      for (int i = 0; i < 3; ++i) wizard->Button(ID_WIZNEXT)->click();
      wizard->Button(ID_WIZFINISH)->click();
    });
    // The command fails and raises exactly one box, naming the project file it could not write.
    QVERIFY(!RunNewProjectCommand(nullptr));
    QCOMPARE(log.texts.size(), 1);
    QVERIFY(log.texts.front().contains("Blocked/Blocked.qsp"));
  }
};

// A static instance registers the class when the program starts.
static RegisterTest<NewProjectWizardTest> registerNewProjectWizardTest;
#include "new_project_wizard_test.moc"
