// The output layer: every file of an output run (pages, chart bitmaps, the
// chart page, help files) reaches its path through here. A file is written
// aside under a unique temporary name in its folder and renamed over the
// path only when complete, so a failed or abandoned write leaves the previous
// file intact. In the keep-equal mode a file whose new bytes equal the file
// on disk is not replaced at all: it keeps its bytes and its modification
// time. A tally counts what a run wrote and what it left unchanged.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

// Files an output run put in place. created is the part of written whose
// path held no file before.
struct OutputTally {
  std::atomic<int64_t> written{0};
  std::atomic<int64_t> unchanged{0};
  std::atomic<int64_t> created{0};
};

// How the files of a run are written.
struct OutputPolicy {
  // Compare with the file on disk and leave an equal one alone; off when the
  // folder was just emptied (nothing to compare with).
  bool keepEqual = true;
  OutputTally* tally = nullptr;  // may be null
};

enum class OutputOutcome { Written, Unchanged, Failed };

// A file being written, streamed in pieces. In the keep-equal mode the
// pieces are compared with the file on disk while they match; the temporary
// file is only started at the first difference (with the equal part copied
// from the old file), so an unchanged file costs reads only.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file; false when it cannot be made: its folder does not
  // exist, or a folder is in its place.
  bool Open(const std::string& path, const OutputPolicy& policy = {});
  bool Write(const void* data, size_t size);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Puts the file in place (or leaves the equal one) and counts it in the
  // policy's tally; Failed when any write failed, with the old file intact.
  OutputOutcome Commit();
  // Drops an unfinished file; the old one stays.
  void Discard();
  bool IsOpen() const { return m_open; }

 private:
  bool Diverge();  // starts the temporary file with the equal part so far
  bool Flush();
  void Close();

  std::string m_path;    // where the file goes (a link's target)
  std::string m_temp;    // the temporary file, once started
  OutputPolicy m_policy;
  bool m_open = false;
  bool m_failed = false;
  bool m_direct = false;   // the path is a device or fifo: written in place
  bool m_existed = false;  // a file was at the path when opened
  int m_old = -1;          // the file on disk, while the new bytes still match it
  uint64_t m_oldSize = 0;
  uint64_t m_matched = 0;  // bytes written so far that equal the old file
  int m_fd = -1;           // the temporary file (or the device)
  std::vector<char> m_buf;
  std::vector<char> m_cmp;
};

// Writes every byte to the descriptor, again after an interrupted write.
bool WriteAllToFd(int fd, const char* data, size_t size);

// Writes a whole file through the layer.
OutputOutcome WriteOutputFile(const std::string& path, std::string_view bytes, const OutputPolicy& policy = {});

}  // namespace qs
