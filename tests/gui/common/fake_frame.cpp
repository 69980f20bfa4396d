#include "common/fake_frame.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/message_box.h"
#include "core/project/new_project.h"

namespace qs::gui::test {

FakeFrame::FakeFrame()
    : m_session(std::string(QS_SOURCE_RESOURCES) + "/"),
      m_settings(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {
  m_session.SetHost(&m_host);
  SetFrame(this);
}

FakeFrame::~FakeFrame() {
  SetFrame(nullptr);
  m_session.SetHost(nullptr);
}

void FakeFrame::NewSampleProject() {
  NewProject();
  m_session.AddFolder(std::string(QS_SOURCE_RESOURCES) + "/sample/Header Files", {"h"}, false);
}

std::string FakeFrame::Folder() const { return m_dir.path().toStdString() + "/"; }

void FakeFrame::NewProject(const std::string& name) {
  NewProjectRequest request = DefaultNewProjectRequest();
  request.location = Folder() + name;
  request.name = name;
  request.title = "Sketchpad";
  m_session.NewProject(request);
}

MessageLog::MessageLog() {
  SetMessageBoxAnswerer([this](const QString& text, unsigned type) {
    texts << text;
    types << type;
    return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL ? int(IDYES)
                                                                                      : int(IDOK);
  });
}

MessageLog::~MessageLog() { SetMessageBoxAnswerer({}); }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace qs::gui::test
