/*
 * Builds the version record once, at construction: uname gives the kernel name and release, an
 * os-release file gives the distribution's pretty name, and FormatOSText joins whichever of the
 * three are non-empty. The toolkit version is split from the running library's qVersion text into
 * a dotted text and a packed number. PrettyNameOf only parses the bytes it is given, so it works
 * on any os-release text.
 */
#include "support/version.h"

#include <sys/utsname.h>

#include <QFile>
#include <QStringList>

namespace qs::gui {

namespace {

// The distribution's description: /etc/os-release, else the copy the
// os-release convention keeps under /usr/lib.
QString ReadDistributionName() {
  // The first file that opens decides the result; if /etc/os-release opens but has no PRETTY_NAME
  // line, the /usr/lib copy is not read and the name stays empty.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    QFile file(QString::fromLatin1(path));
    if (file.open(QIODevice::ReadOnly)) return CVersion::PrettyNameOf(file.readAll());
  }
  return QString();
}

}  // namespace

CVersion::CVersion() {
  QString name;
  QString release;
  utsname uts{};
  // When uname fails, name and release stay empty and FormatOSText leaves them out, so only the
  // distribution remains.
  if (uname(&uts) == 0) {
    name = QString::fromLocal8Bit(uts.sysname);
    release = QString::fromLocal8Bit(uts.release);
  }
  m_strOSVersion = FormatOSText(name, release, ReadDistributionName());

  // The toolkit the program draws its windows with, as the running library
  // reports it ("6.4.2").
  const QStringList parts = QString::fromLatin1(qVersion()).split(QLatin1Char('.'));
  // A missing or non-numeric part becomes 0, so "6.4" gives "6.4.0".
  const int major = parts.value(0).toInt();
  const int minor = parts.value(1).toInt();
  const int build = parts.value(2).toInt();
  m_strComCtlVersion = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(build);
  // The build part is not packed: 6.4.2 gives 0x00060004.
  m_dwComCtlVersion = (unsigned(major) << 16) | (unsigned(minor) & 0xFFFFu);
}

QString CVersion::GetBuildText() const { return QStringLiteral("V" QS_VERSION); }

QString CVersion::GetToolkitText() const { return QStringLiteral("Qt ") + m_strComCtlVersion; }

QString CVersion::FormatOSText(const QString& kernelName, const QString& kernelRelease,
                               const QString& distribution) {
  QStringList pieces;
  // Pieces are trimmed and empty ones dropped, so ("Linux", "", "") gives "Linux" with no stray
  // spaces.
  for (const QString& piece : {kernelName, kernelRelease, distribution}) {
    if (!piece.trimmed().isEmpty()) pieces << piece.trimmed();
  }
  return pieces.join(QLatin1Char(' '));
}

QString CVersion::PrettyNameOf(const QByteArray& osRelease) {
  // Lines "KEY=value"; the value may be quoted with " or ' and use
  // backslash escapes inside double quotes.
  for (const QByteArray& rawLine : osRelease.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (!line.startsWith("PRETTY_NAME=")) continue;
    // sizeof counts the terminating zero, hence the minus one: the value starts after the 12
    // characters of the key.
    QByteArray value = line.mid(int(sizeof("PRETTY_NAME=") - 1));
    // Quotes are removed only when both ends carry the same quote character; a lone quote or
    // mismatched ends stay in the text.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      const char quote = value.front();
      value = value.mid(1, value.size() - 2);
      if (quote == '"') {
        QByteArray unescaped;
        for (qsizetype i = 0; i < value.size(); ++i) {
          // A backslash is dropped and the character after it kept as it is; a backslash at the
          // very end is kept.
          if (value[i] == '\\' && i + 1 < value.size()) ++i;
          unescaped += value[i];
        }
        value = unescaped;
      }
    }
    // The first PRETTY_NAME line wins; later ones are never looked at.
    return QString::fromUtf8(value).trimmed();
  }
  return QString();
}

}  // namespace qs::gui
