/*
 * Puts the toolkit's own words and the C library's file error texts into Simplified Chinese. The
 * toolkit catalogue is installed into the application at most once, and the error texts are looked
 * up in a fixed table.
 */
#include "base/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qs::gui {

bool InstallToolkitTranslation() {
  // Set only after both loading and installing succeed, so a failed attempt is tried again by the
  // next call.
  static QTranslator* installed = nullptr;
  if (installed) return true;
  // Parented to the application object; released into installed only on success, otherwise the
  // unique_ptr deletes it.
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  installed = translator.release();
  return true;
}

QString SystemErrorText(const QString& text) {
  // The C library's texts for the errors a user meets when opening and
  // saving files.
  static const struct {
    const char* system;
    const char* chinese;
  } kTexts[] = {
      {"No such file or directory", "文件或文件夹不存在"},
      {"Permission denied", "没有访问权限"},
      {"Is a directory", "这是一个文件夹"},
      {"Not a directory", "路径中有一项不是文件夹"},
      {"No space left on device", "磁盘空间不足"},
      {"Read-only file system", "文件系统是只读的"},
      {"File exists", "文件已存在"},
      {"File name too long", "文件名太长"},
      {"Too many open files", "打开的文件太多"},
      {"Disk quota exceeded", "超出磁盘配额"},
      {"Input/output error", "输入输出错误"},
      {"Operation not permitted", "不允许的操作"},
      {"Too many levels of symbolic links", "符号链接层数太多"},
      {"File too large", "文件太大"},
  };
  // Only whole texts that match exactly, with the same case, are replaced; any other wording comes
  // back unchanged.
  for (const auto& entry : kTexts)
    if (text == QLatin1String(entry.system)) return QString::fromUtf8(entry.chinese);
  return text;
}

}  // namespace qs::gui
