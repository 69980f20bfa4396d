// Helpers of the project command tests: a scratch folder, file contents, a
// tree snapshot, and a host that records what the commands show and ask.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/model/records.h"
#include "core/project/project_session.h"

namespace qs::test {

// A fresh folder (ending in "/") removed with its contents afterwards;
// permissions a test took away are given back first.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qs-project-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) m_path = tmpl + "/";
  }
  ~ScratchFolder() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (!it->is_symlink(ec)) ::chmod(it->path().c_str(), it->is_directory(ec) ? 0755 : 0644);
    std::filesystem::remove_all(m_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& rel) const { return m_path + rel; }

 private:
  std::string m_path;
};

inline std::string WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry below root (relative path -> contents, "<dir>" for folders).
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string rel = std::filesystem::relative(it->path(), root).string();
    tree[rel] = it->is_directory(ec) ? "<dir>" : ReadFile(it->path().string());
  }
  return tree;
}

// Records every call of the commands into the host, answers the overwrite
// question with a fixed answer and keeps the analysis out unless asked.
class RecordingHost : public ProjectHost {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  bool SaveModifiedDocuments() override {
    calls.push_back("SaveModifiedDocuments");
    return saveDocuments;
  }
  void CollectOpenWindowTitles(CStringList& titles) override {
    calls.push_back("CollectOpenWindowTitles");
    if (collectTitles) titles = openTitles;
  }
  void CloseAllDocuments() override { calls.push_back("CloseAllDocuments"); }
  bool OpenDocumentFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  void RefreshProjectViews(ProjectSession& session) override {
    calls.push_back("RefreshProjectViews");
    if (analyse) session.AnalyseProjectHeaders();
  }
  void ShowWorkspaceWindow(bool) override { calls.push_back("ShowWorkspaceWindow"); }
  void SetMainWindowTitle(const std::string& title) override { this->title = title; }
  void FileAdded(const AddFileResult& result) override { added.push_back(result); }

  bool answer = false;
  bool analyse = false;
  bool saveDocuments = true;  // false: the user cancels the documents' save
  bool collectTitles = false;
  CStringList openTitles;
  std::vector<std::string> messages, questions, calls, opened;
  std::vector<AddFileResult> added;
  std::string title;
};

}  // namespace qs::test
