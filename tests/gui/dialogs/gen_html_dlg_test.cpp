// The generation options dialog: what it shows for the members preset, and
// what it gives back on OK.
#include "dialogs/gen_html_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "base/gui_text.h"
#include "common/test_classes.h"

using namespace qs::gui;

namespace {

// Both arrays list their controls in the same order, so index i pairs with bit 5-i for functions
// and bit 2-i for variables of the filters column.
const char* const kFunctionChecks[] = {"check1004", "check1008", "check1009"};  // protected, public, private
const char* const kVariableChecks[] = {"check1010", "check1011", "check1012"};

// Looks up a named child control and ends the whole run with qFatal when it is missing, so later
// steps never dereference null.
template <class T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

}  // namespace

// Tests the options dialog against its members: what open() puts into the controls, and what OK or
// Cancel leaves in the members afterwards.
class GenHtmlDlgTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void showsThePresetMembers_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("filters");  // six bits: protected, public, private functions, then variables
    // For example 0b101010 sets protected functions, private functions and public variables, and
    // clears the other three.
    QTest::newRow("simplified") << 1000 << 0 << 0b101010;
    QTest::newRow("traditional") << 1001 << 1 << 0b010101;
    QTest::newRow("english") << 1002 << 2 << 0b111111;
    // A language code not in the combo leaves it with no selection, so the current index is -1 and
    // every filter is off.
    QTest::newRow("outside the list") << 999 << -1 << 0;
  }
  void showsThePresetMembers() {
    QFETCH(int, language);
    QFETCH(int, index);
    QFETCH(int, filters);
    GenHtmlDlg dlg;
    dlg.m_nLanguage = language;
    dlg.m_strTitle = "\xb1\xea\xcc\xe2 Lib";  // "标题 Lib" in the project code page
    // Pointers to the six filter members in the bit order of the filters column, so one loop can
    // preset them and another can check them after OK.
    int32_t* members[6] = {&dlg.m_bShowProtectedFunctions, &dlg.m_bShowPublicFunctions,
                           &dlg.m_bShowPrivateFunctions,   &dlg.m_bShowProtectedVariables,
                           &dlg.m_bShowPublicVariables,    &dlg.m_bShowPrivateVariables};
    // Member i takes bit 5-i: for 0b010101, i=0 gets 0 and i=1 gets 1.
    for (int i = 0; i < 6; ++i) *members[i] = (filters >> (5 - i)) & 1;
    // open() shows the dialog without blocking, so the checks below run while it is up.
    dlg.open();

    QCOMPARE(dlg.objectName(), QString("dialog156"));
    QCOMPARE(dlg.windowTitle(), QString::fromUtf8("选项"));
    auto* combo = Child<QComboBox>(&dlg, "combo1000");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QString::fromUtf8("简体中文(中国大陆)"));
    QCOMPARE(combo->itemText(1), QString::fromUtf8("GB5(台湾)"));
    QCOMPARE(combo->itemText(2), QString::fromUtf8("英文(美国)"));
    QCOMPARE(combo->itemData(2).toInt(), 1002);
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(Child<QLineEdit>(&dlg, "edit1031")->text(), QString::fromUtf8("标题 Lib"));
    for (int i = 0; i < 3; ++i) {
      // The function boxes read bits 5 to 3 and the variable boxes bits 2 to 0 of the same filters
      // value the members were set from.
      QCOMPARE(Child<QCheckBox>(&dlg, kFunctionChecks[i])->isChecked(), bool((filters >> (5 - i)) & 1));
      QCOMPARE(Child<QCheckBox>(&dlg, kVariableChecks[i])->isChecked(), bool((filters >> (2 - i)) & 1));
    }
    QCOMPARE(Child<QCheckBox>(&dlg, "check1008")->text(), QString("Public"));
    QCOMPARE(Child<QCheckBox>(&dlg, "check1017")->text(), QString::fromUtf8("彻底重新建立"));
    QVERIFY(!Child<QCheckBox>(&dlg, "check1017")->isChecked());
    QCOMPARE(Child<QCheckBox>(&dlg, "check1050")->text(), QString::fromUtf8("PNG 图像"));
    QVERIFY(!Child<QCheckBox>(&dlg, "check1050")->isChecked());
    QCOMPARE(Child<QPushButton>(&dlg, "button1")->text(), QString::fromUtf8("确定(&O)"));
    QCOMPARE(Child<QPushButton>(&dlg, "button2")->text(), QString::fromUtf8("取消(&C)"));

    // OK without changes gives every member back as it was.
    Child<QPushButton>(&dlg, "button1")->click();
    // Clicking OK ends the dialog as Accepted; the members are compared only afterwards, since OK
    // writes them back from the controls.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_nLanguage, language);
    // The title's bytes must come back unchanged after the round trip into the edit and out again.
    QCOMPARE(dlg.m_strTitle, std::string("\xb1\xea\xcc\xe2 Lib"));
    for (int i = 0; i < 6; ++i) QCOMPARE(*members[i], (filters >> (5 - i)) & 1);
    QVERIFY(!dlg.m_bRebuild);
  }

  // Changes each kind of control and checks that OK writes every one back, the title converted to
  // project text with ToProject.
  void okStoresTheControls() {
    GenHtmlDlg dlg;
    dlg.m_nLanguage = 1002;
    dlg.open();
    auto* combo = Child<QComboBox>(&dlg, "combo1000");
    combo->setCurrentIndex(1);
    QCOMPARE(dlg.m_nLanguage, 1001);  // taken at the selection change
    Child<QLineEdit>(&dlg, "edit1031")->setText(QString::fromUtf8("绘图库"));
    // Unchecks private functions and protected variables; the other four boxes stay checked and
    // come back as 1.
    Child<QCheckBox>(&dlg, "check1009")->setChecked(false);
    Child<QCheckBox>(&dlg, "check1010")->setChecked(false);
    Child<QCheckBox>(&dlg, "check1017")->setChecked(true);
    // Rebuild and PNG images start unchecked, as the first test shows, so these two lines turn
    // both on.
    Child<QCheckBox>(&dlg, "check1050")->setChecked(true);
    Child<QPushButton>(&dlg, "button1")->click();
    QCOMPARE(dlg.m_nLanguage, 1001);
    QCOMPARE(dlg.m_strTitle, ToProject(QString::fromUtf8("绘图库")));
    QCOMPARE(dlg.m_bShowProtectedFunctions, 1);
    QCOMPARE(dlg.m_bShowPublicFunctions, 1);
    QCOMPARE(dlg.m_bShowPrivateFunctions, 0);
    QCOMPARE(dlg.m_bShowProtectedVariables, 0);
    QCOMPARE(dlg.m_bShowPublicVariables, 1);
    QCOMPARE(dlg.m_bShowPrivateVariables, 1);
    QVERIFY(dlg.m_bRebuild);
    QVERIFY(dlg.m_bPngImages);
  }

  // A title that does not decode must not be altered by showing it in the edit and taking it back
  // on OK.
  void titleBytesThatDoNotDecodeSurviveOk() {
    GenHtmlDlg dlg;
    dlg.m_strTitle = "A\x80";  // a lone lead byte
    dlg.open();
    Child<QPushButton>(&dlg, "button1")->click();
    QCOMPARE(dlg.m_strTitle, std::string("A\x80"));
  }

  // Cancel must keep the members even after the controls were edited; protected functions keeps
  // its value of 1.
  void cancelLeavesTheMembers() {
    GenHtmlDlg dlg;
    dlg.m_strTitle = "Old";
    dlg.open();
    Child<QLineEdit>(&dlg, "edit1031")->setText("New");
    Child<QCheckBox>(&dlg, "check1004")->setChecked(false);
    Child<QPushButton>(&dlg, "button2")->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.m_strTitle, std::string("Old"));
    QCOMPARE(dlg.m_bShowProtectedFunctions, 1);
  }
};

// The static registrant adds this class to the list before main calls RunRegisteredTests.
static RegisterTest<GenHtmlDlgTest> registerGenHtmlDlgTest;
#include "gen_html_dlg_test.moc"
