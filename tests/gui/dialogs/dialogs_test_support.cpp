/*
 * Implements the dialog tests' frame, a message box recorder and whole-file helpers. The frame
 * registers itself with SetFrame on construction and clears it on destruction, so only one should
 * live at a time. It keeps its settings in an INI file inside its own temporary folder, so no test
 * touches the user's settings. The recorder answers every box itself, so no box waits for a user.
 */
#include "dialogs_test_support.h"

#include <QDialog>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/message_box.h"
#include "core/model/workspace.h"

namespace qs::gui::test {

FakeFrame::FakeFrame()
    : m_session(std::string(QS_SOURCE_RESOURCES) + "/"),
      m_settings(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat) {
  SetFrame(this);
}

FakeFrame::~FakeFrame() { SetFrame(nullptr); }

void FakeFrame::NewSampleProject() {
  NewProjectRequest request = DefaultNewProjectRequest();
  request.location = m_dir.filePath(QStringLiteral("Demo")).toStdString();
  request.name = "Demo";
  request.title = "Sketchpad";
  m_session.NewProject(request);
  m_session.AddFolder(std::string(QS_SOURCE_RESOURCES) + "/sample/Header Files", {"h"}, false);
}

MessageLog::MessageLog() {
  SetMessageBoxAnswerer([this](const QString& text, unsigned type) {
    texts << text;
    types << type;
    // Yes for yes/no and yes/no/cancel boxes, OK for any other type, so every question goes on as
    // if agreed.
    return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL ? int(IDYES)
                                                                                      : int(IDOK);
  });
}

// Clears the answerer, so boxes shown after the log is gone are no longer recorded into it.
MessageLog::~MessageLog() { SetMessageBoxAnswerer({}); }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace qs::gui::test
