// The editor's find dialog (1540) and replace dialog (1541): modeless, they
// tell their owner what to look for and which button was pressed.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace qs::gui {

struct FindOptions {
  QString text;
  bool matchCase = false;
  bool wholeWord = false;
  bool forward = true;
};

class CFindReplaceDlg : public QDialog {
  Q_OBJECT
 public:
  CFindReplaceDlg(bool replace, QWidget* parent = nullptr);

  bool IsReplace() const { return m_bReplace; }
  FindOptions Options() const;
  void SetOptions(const FindOptions& options);
  QString ReplaceText() const;

 Q_SIGNALS:
  void findNext();
  void replaceCurrent();
  void replaceAll();

 private:
  bool m_bReplace;
  QLineEdit* m_pFind = nullptr;
  QLineEdit* m_pReplace = nullptr;
  QCheckBox* m_pWholeWord = nullptr;
  QCheckBox* m_pMatchCase = nullptr;
  QRadioButton* m_pUp = nullptr;
  QRadioButton* m_pDown = nullptr;
};

}  // namespace qs::gui
