// The go-to-line dialog (144): one integer, the 0-based line to show at the
// top of the editor.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qs::gui {

class CGoToDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CGoToDlg(QWidget* parent = nullptr);

  int m_nLine = 0;

  QLineEdit* LineEdit() const { return m_pEdit; }
  QPushButton* OkButton() const { return m_pOk; }

 public Q_SLOTS:
  // Takes the typed number into m_nLine; a text that is not an integer is
  // refused with the standard message and the dialog stays open.
  void accept() override;

 private:
  QLineEdit* m_pEdit = nullptr;
  QPushButton* m_pOk = nullptr;
};

}  // namespace qs::gui
