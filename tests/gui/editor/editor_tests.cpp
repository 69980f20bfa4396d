/*
 * Defines the shared editor-test helpers: the factory registry, a FakeFrame built over the source
 * resources and an INI settings file, a guard that installs it, and whole-file byte reading and
 * writing.
 */
#include "editor_tests.h"

#include <QFile>

std::vector<EditorTestFactory>& EditorTestClasses() {
  static std::vector<EditorTestFactory> classes;
  return classes;
}

FakeFrame::FakeFrame(const QString& settingsFile)
    : m_session(QS_SOURCE_RESOURCES "/"), m_settings(settingsFile, QSettings::IniFormat) {}

FakeFrame::~FakeFrame() = default;

ScopedFrame::ScopedFrame(const QString& settingsFile) : frame(settingsFile) { qs::gui::SetFrame(&frame); }
ScopedFrame::~ScopedFrame() { qs::gui::SetFrame(nullptr); }

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A missing or unreadable file reads as empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
