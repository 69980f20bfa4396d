// The rename dialog (dialog 166, "重命名"): shows the old name and asks for
// a new one; the caller renames.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace qs::gui {

class CReNameFileDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CReNameFileDlg(QWidget* parent = nullptr);

  // Preset by the caller, read back on OK.
  QString m_strOldName;
  QString m_strNewName;

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* m_editOldName;
  QLineEdit* m_editNewName;
  QPushButton* m_buttonOk;
  bool m_bInitialised = false;
};

}  // namespace qs::gui
