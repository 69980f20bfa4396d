// The program's version record: the build text shown by the About box and
// the problem report, the operating-system text of the running system and
// the version of the user-interface toolkit the program runs on.
#pragma once

#include <QString>

namespace qs::gui {

class CVersion {
 public:
  // Reads the running kernel (uname) and the distribution's name
  // (/etc/os-release, PRETTY_NAME).
  CVersion();

  // "V" and the program's version as the build sets it ("V0.1.0").
  QString GetBuildText() const;
  // The widget toolkit by its own name and version ("Qt 6.4.2").
  QString GetToolkitText() const;
  // "<kernel name> <kernel release> <distribution>", for example
  // "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm)".
  QString GetOSVersionText() const { return m_strOSVersion; }
  // Version of the widget toolkit in use, "%d.%d.%d".
  QString GetComCtlVersionText() const { return m_strComCtlVersion; }
  // The same version packed: major in the high, minor in the low 16 bits.
  unsigned GetComCtlVersion() const { return m_dwComCtlVersion; }

  // The operating-system text from its pieces (any may be empty).
  static QString FormatOSText(const QString& kernelName, const QString& kernelRelease,
                              const QString& distribution);
  // PRETTY_NAME of an os-release file's text ("" when it has none).
  static QString PrettyNameOf(const QByteArray& osRelease);

 private:
  QString m_strOSVersion;
  QString m_strComCtlVersion;
  unsigned m_dwComCtlVersion = 0;
};

}  // namespace qs::gui
