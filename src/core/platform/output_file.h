// The one way the program writes a file: the bytes go to a new file with a
// unique hidden name in the target's folder, which takes the target's place
// only when complete. A failed or abandoned write leaves the old file as it
// was and nothing behind; a link at the target is replaced, never written
// through; folders below the output root that are links are not entered.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qs {

// Whether a finished file is made durable before it replaces the old one.
enum class OutputSync {
  None,     // pages, charts, help files: a large tree is not synced file by file
  Durable,  // project file, copied sources: file and folder synced
};

// Files a run put in place, counted by the layer as they are committed.
// created is the part of written whose path held no file before. counted,
// when set, hears of every count (files done so far) on the thread that
// made it; it is set before the writers start and kept while they write.
struct OutputTally {
  std::atomic<int64_t> written{0};
  std::atomic<int64_t> unchanged{0};
  std::atomic<int64_t> created{0};
  std::function<void(int64_t done)> counted;

  void AddWritten(bool isNew);
  void AddUnchanged(int64_t files = 1);
  // Files put in place so far, written or left unchanged.
  int64_t Done() const { return written.load() + unchanged.load(); }
};

struct OutputOptions {
  OutputSync sync = OutputSync::None;
  // The folder the output stays inside (a folder path ending in "/", or "").
  // For a target below it, every folder between the root and the file must
  // be a real folder: a link there ends the write. The root itself may be a
  // link. Without a root only the target's own name is guarded.
  std::string_view root;
  // false: an existing target is kept and the write ends as Exists.
  bool replace = true;
  // true: when the finished bytes equal those of the existing file, the
  // file is left alone (its bytes and time stamps) and the write ends as
  // Unchanged.
  bool keepEqual = false;
  // Where Written and Unchanged files are counted (may be null).
  OutputTally* tally = nullptr;
};

// The project file and the user's own files copied into a project.
inline OutputOptions DurableOutput() {
  OutputOptions options;
  options.sync = OutputSync::Durable;
  return options;
}

// What became of a write.
enum class OutputResult {
  Pending,    // open, not committed yet
  Written,    // the new file is in place
  Unchanged,  // keepEqual and the bytes were the same: nothing replaced
  Exists,     // replace was false and something is at the target
  ReadOnly,   // the target is a file this user may not write
  Failed,     // see Error()
};

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an uncommitted file is discarded
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the temporary file for path; false (with Result and Error
  // telling why) when the target cannot be written: a folder, device, pipe
  // or socket is in its place, it is a read-only file, its folder is missing
  // or is a link below root.
  bool Open(const std::string& path, const OutputOptions& options = {});
  // Appends bytes (buffered). False once any write has failed.
  bool Write(const void* data, size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Flushes, syncs as asked and puts the file in place. False when anything
  // failed, in which case the temporary file is gone and the target is as it
  // was. Unchanged counts as success.
  bool Commit();
  // Drops an uncommitted file.
  void Discard();

  bool IsOpen() const { return m_fd >= 0; }
  OutputResult Result() const { return m_result; }
  // errno of the first failure (0 when none).
  int Error() const { return m_error; }

 private:
  bool Flush();
  bool Fail(int error);
  bool SameAsTarget();
  bool PutInPlace();
  void Reset();

  int m_dirFd = -1;
  int m_fd = -1;
  std::string m_name;      // the target's name in its folder
  std::string m_tempName;  // the temporary file's name in that folder
  std::string m_buf;
  OutputSync m_sync = OutputSync::None;
  bool m_replace = true;
  bool m_keepEqual = false;
  OutputTally* m_tally = nullptr;
  bool m_existed = false;    // a regular file was at the target
  unsigned m_mode = 0666;    // permissions of the new file
  long long m_oldSize = -1;  // size of the regular file at the target
  OutputResult m_result = OutputResult::Pending;
  int m_error = 0;
};

// Writes bytes in place of path through OutputFile.
OutputResult WriteOutputFile(const std::string& path, std::string_view bytes,
                             const OutputOptions& options = {});

// Removes the temporary files this layer leaves behind when the process
// writing them is killed (".NAME.qs<pid>-<n>") from folder and every real
// folder below it, links not entered, when no process with that number is
// running. Below root (as for OutputOptions) the folder is reached through
// real folders only. The number of files removed.
int64_t RemoveLeftoverTemporaries(const std::string& folder, std::string_view root = {});

// The reason for an error number of a write, told as the user needs it:
// ELOOP, which the layer gives for a link in a folder's place, says so.
std::string OutputErrorText(int error);

// Writes all of data to a descriptor, going on after interrupted writes;
// false with errno set (ENOSPC when the device took nothing) on failure.
bool WriteAll(int fd, const void* data, size_t size);

}  // namespace qs
