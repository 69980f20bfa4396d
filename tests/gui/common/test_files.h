// A file's bytes read and written whole, by the tests of every unit.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace qs::gui::test {

// A file's bytes ("" when missing); writing makes the parent folders and
// says whether every byte was written.
std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);
QByteArray ReadBytes(const QString& path);
bool WriteBytes(const QString& path, const QByteArray& bytes);
bool Exists(const std::string& path);

}  // namespace qs::gui::test
