// The program's file dialog: the toolkit's own (not the desktop's) file
// dialog, made 120 pixels taller than usual so that longer file lists show.
// Takes the open/save choice, flags and filters in the program's classic
// forms ("Text|*.txt;*.h|All Files (*.*)|*.*||").
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace qs::gui {

class CMyFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  // Flag values of the classic open-file dialog.
  enum Flags : unsigned {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_ALLOWMULTISELECT = 0x200,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_EXPLORER = 0x80000,
  };

  // openFileDialog: open (true) or save (false); defExt: extension added to
  // a typed name without one (no dot); fileName: proposed name (a path sets
  // the folder too); filter: classic filter text.
  explicit CMyFileDialog(bool openFileDialog, const QString& defExt = QString(),
                         const QString& fileName = QString(),
                         unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const QString& filter = QString(), QWidget* parent = nullptr);

  // The chosen files, in selection order; the first one.
  QStringList GetPathNames() const { return selectedFiles(); }
  QString GetPathName() const;

  // The classic filter text as the dialog's name filters: "Desc|*.a;*.b|"
  // becomes "Desc (*.a *.b)" ("*.*" matches every name).
  static QStringList NameFiltersFrom(const QString& filter);

  // Extra height of the dialog over the toolkit's usual size.
  static constexpr int kExtraHeight = 120;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool m_bMadeTaller = false;
};

}  // namespace qs::gui
