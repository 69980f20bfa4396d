/*
 * Reads and writes whole files as raw bytes, in std::string and in Qt forms; both writers first
 * make any missing parent folders.
 */
#include "common/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qs::gui::test {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::error_code error;
  // The error_code overload keeps a failed folder creation from throwing; such a failure then
  // shows in the stream's state instead.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  return !out.fail();
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // False when the file cannot be opened or when write reports fewer bytes than were given.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace qs::gui::test
