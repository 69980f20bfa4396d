#include "support/file_dialog.h"

#include <QFileInfo>

namespace qs::gui {

CMyFileDialog::CMyFileDialog(bool openFileDialog, const QString& defExt, const QString& fileName,
                             unsigned flags, const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
  // The toolkit's own dialog, so that its size can be changed; the name
  // filters show their descriptions only, as written.
  setOption(DontUseNativeDialog, true);
  setOption(HideNameFilterDetails, true);
  if (openFileDialog) {
    setAcceptMode(AcceptOpen);
    if (flags & OFN_ALLOWMULTISELECT)
      setFileMode(ExistingFiles);
    else
      setFileMode((flags & OFN_FILEMUSTEXIST) ? ExistingFile : AnyFile);
  } else {
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
    setOption(DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
  }
  if (!defExt.isEmpty()) setDefaultSuffix(defExt);
  const QStringList filters = NameFiltersFrom(filter);
  if (!filters.isEmpty()) setNameFilters(filters);
  if (!fileName.isEmpty()) {
    const QFileInfo info(fileName);
    if (fileName.contains(QLatin1Char('/'))) setDirectory(info.absolutePath());
    selectFile(info.fileName());
  }
}

QString CMyFileDialog::GetPathName() const {
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

QStringList CMyFileDialog::NameFiltersFrom(const QString& filter) {
  // Pairs "description|patterns|" ending at an empty description ("||").
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QStringList patterns;
    for (const QString& raw : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString pattern = raw.trimmed();
      if (pattern.isEmpty()) continue;
      // "*.*" stands for every file, with or without an extension.
      patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    result << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return result;
}

void CMyFileDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  if (m_bMadeTaller) return;
  m_bMadeTaller = true;
  // The file list takes the extra height; the controls below it follow.
  resize(width(), height() + kExtraHeight);
}

}  // namespace qs::gui
