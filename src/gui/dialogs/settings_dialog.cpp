/*
 * Builds the settings dialog as a tab widget that holds the three pages, with an OK/Cancel row
 * below. Its tab bar draws the selected tab's label at a heavier weight. The pages fill their
 * controls from their members only once, either on the first showing or at accept if the dialog is
 * accepted before it is shown. Accept then has each page read its controls back into its members
 * before the dialog closes.
 */
#include "dialogs/settings_dialog.h"

#include <QApplication>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_row.h"

namespace qs::gui {

namespace {

// Tab labels in the desktop's font, the selected tab's at weight 550 and
// the others at 450.
class CSettingsTabBar : public QTabBar {
 public:
  explicit CSettingsTabBar(QWidget* parent) : QTabBar(parent) {}

  static QFont LabelFont(bool selected) {
    QFont font = QApplication::font();
    font.setWeight(QFont::Weight(selected ? 550 : 450));
    return font;
  }

 protected:
  // Widens each tab by the extra width its label needs at the heavier weight and never narrows it,
  // so selecting a tab does not clip its text. For example, a label 40 px wide in the bar's font
  // and 44 px wide at weight 550 gains 4 px.
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    const QFontMetrics wide(LabelFont(true)), normal(font());
    size.rwidth() +=
        std::max(0, wide.horizontalAdvance(tabText(index)) - normal.horizontalAdvance(tabText(index)));
    return size;
  }

  // Each tab's shape and label are drawn as separate calls, so the font can be switched between
  // them for the selected tab alone.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
      QStyleOptionTab option;
      initStyleOption(&option, i);
      painter.drawControl(QStyle::CE_TabBarTabShape, option);
      painter.setFont(LabelFont(i == currentIndex()));
      painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    }
  }
};

class CTabWnd3D : public QTabWidget {
 public:
  explicit CTabWnd3D(QWidget* parent) : QTabWidget(parent) { setTabBar(new CSettingsTabBar(this)); }
};

}  // namespace

CMainProjectSetDlg::CMainProjectSetDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dialog168"));
  setWindowTitle(QString::fromUtf8("设置"));
  auto* layout = new QVBoxLayout(this);
  // The tab window takes the place of frame control 1034.
  m_pTabs = new CTabWnd3D(this);
  m_pTabs->setObjectName(QStringLiteral("static1034"));
  layout->addWidget(m_pTabs, 1);
  m_pTabs->addTab(&m_page0, QString::fromUtf8("常用"));
  m_pTabs->addTab(&m_page1, QString::fromUtf8("图表"));
  m_pTabs->addTab(&m_page2, QString::fromUtf8("作者"));
  AddOkCancelRow(this, layout);
}

void CMainProjectSetDlg::InitPages() {
  // The flag makes the pages' OnInitDialog run only once per dialog, however often the dialog is
  // shown.
  if (m_bInitialised) return;
  m_bInitialised = true;
  m_page0.OnInitDialog();
  m_page1.OnInitDialog();
  m_page2.OnInitDialog();
  m_pTabs->setCurrentIndex(0);
}

void CMainProjectSetDlg::showEvent(QShowEvent* event) {
  InitPages();
  QDialog::showEvent(event);
}

void CMainProjectSetDlg::accept() {
  // Calling InitPages here covers an accept that happens before any showing, so each OnOK reads
  // controls that were filled from the members.
  InitPages();
  m_page0.OnOK();
  m_page1.OnOK();
  m_page2.OnOK();
  QDialog::accept();
}

}  // namespace qs::gui
