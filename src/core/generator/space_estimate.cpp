/*
 * Estimates, before anything is written, how many bytes a run will add to the disk and how much
 * room the output folder's file system has. Each file's size is rounded up to the file system's
 * block, and, when existing files are credited, the rounded size of the file already at that path
 * is taken off. Pages are sized from the lengths of the class and member texts, and images from
 * their pixel sizes.
 */
#include "core/generator/space_estimate.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <iterator>

#include "core/chart/bmp_writer.h"
#include "core/generator/chart_files.h"
#include "core/generator/member_pages.h"
#include "core/generator/page_writer.h"
#include "core/model/workspace.h"

namespace qs {

namespace {

// A page is its skeleton and literal sentences (about 2 KB) plus the header
// texts it shows, most of them more than once.
constexpr uint64_t kPageBase = 2048;
// A header text shown on a page is counted this many times.
constexpr uint64_t kTextRepeats = 4;

// Rounds up to a whole number of blocks: 5000 bytes with 4096-byte blocks gives 8192, and 0 stays
// 0.
uint64_t RoundUp(uint64_t bytes, uint64_t block) { return (bytes + block - 1) / block * block; }

// Bytes of the file at path now (0 when there is none).
uint64_t ExistingBytes(const std::string& path) {
  // lstat does not follow a link, so a link or a folder at the path counts as 0 bytes.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
}

// Free bytes for an unprivileged writer on the file system of the folder or
// of its nearest existing parent.
bool FreeBytes(std::string folder, uint64_t& free, uint64_t& block) {
  // Walks up one folder at a time until statvfs succeeds: "/a/b/c/" is tried, then "/a/b/", then
  // "/a/". A relative name without a slash left in it gives up.
  for (;;) {
    struct statvfs fs {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &fs) == 0) {
      // f_frsize is the unit f_bavail counts in. f_bsize is used when f_frsize reads 0.
      block = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
      free = static_cast<uint64_t>(fs.f_bavail) * block;
      return true;
    }
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    const size_t slash = folder.rfind('/');
    if (folder.empty() || slash == std::string::npos) return false;
    folder.resize(slash + 1);
  }
}

}  // namespace

// Divides by 1000 while a larger unit is left, so 1500 gives "1.5 KB", 999 gives "999 bytes", and
// anything past TB stays in TB.
std::string ByteCount(uint64_t bytes) {
  const char* units[] = {"bytes", "KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  size_t unit = 0;
  while (value >= 1000 && unit + 1 < std::size(units)) {
    value /= 1000;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
  return text;
}

uint64_t BmpImageBytes(int64_t width, int64_t height) {
  if (!BmpSizeFits(width, height)) return 0;
  return kBmpHeaderSize + BmpRowSize(width) * static_cast<uint64_t>(height);
}

uint64_t PngImageBytes(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return 0;
  // Each row holds three bytes a pixel plus one byte in front of it. For 100 x 50 that is 301 * 50
  // = 15050 raw bytes, and 1024 + 1505 = 2529 is returned.
  const uint64_t raw = (3 * static_cast<uint64_t>(width) + 1) * static_cast<uint64_t>(height);
  return 1024 + raw / 10;
}

RunSpace EstimateRunSpace(const CWorkSpaceObj& ws, const std::string& outputFolder, int64_t chartWidth,
                          int64_t chartHeight, ImageFormat format, ExistingFiles existing) {
  const bool credit = existing == ExistingFiles::Credited;
  const auto imageBytes = format == ImageFormat::Png ? PngImageBytes : BmpImageBytes;
  RunSpace space;
  // This block size is kept when the free space could not be read.
  uint64_t block = 4096;
  space.known = FreeBytes(outputFolder, space.available, block);
  // A file replaced by the run gives its bytes back.
  auto add = [&](uint64_t bytes, const std::string& path) {
    // A 5000-byte file over a 3000-byte one with 4096-byte blocks adds 8192 - 4096 = 4096. A
    // smaller new file adds nothing.
    const uint64_t size = RoundUp(bytes, block), old = credit ? RoundUp(ExistingBytes(path), block) : 0;
    space.needed += size > old ? size - old : 0;
  };

  const std::string imageFolder = outputFolder + "Image2/";
  // The index page grows by a share for each class and is added last, once every class has been
  // counted.
  uint64_t index = kPageBase;
  add(imageBytes(chartWidth, chartHeight), imageFolder + HierarchyChartName(format));
  add(kPageBase, outputFolder + "Hierarchy_Chart.htm");
  for (const auto& record : ws.m_listClasses) {
    const CFileObj& cls = *record;
    const uint64_t names =
        cls.m_strClassName.size() + cls.m_strBaseClassName.size() + cls.m_strHeaderFile.size();
    index += kPageBase / 8 + kTextRepeats * names;
    const uint64_t image = imageBytes(cls.m_nImageWidth, cls.m_nImageHeight);
    // Without credit, add would count the image in full anyway. This branch only spares building
    // its path.
    if (credit)
      add(image, ClassChartPath(imageFolder, cls, format));
    else
      space.needed += RoundUp(image, block);
    uint64_t page = kPageBase + kTextRepeats * names;
    uint64_t members = 0;
    for (const auto& fn : cls.m_listFunctions) {
      uint64_t text = fn->m_strName.size() + fn->m_strComment.size() + fn->m_strReturnType.size() + names;
      for (const RecStr& param : fn->m_listParams) text += param.size();
      page += kPageBase / 8 + kTextRepeats * text;
      // Each member also gets a page of its own, rounded up by itself.
      members += RoundUp(kPageBase + kTextRepeats * text, block);
    }
    for (const auto& var : cls.m_listVariables) {
      const uint64_t text = var->m_strName.size() + var->m_strComment.size() + var->m_strType.size() + names;
      page += kPageBase / 8 + kTextRepeats * text;
      members += RoundUp(kPageBase + kTextRepeats * text, block);
    }
    // A class's pages are credited together, against the bytes of its class page and all its
    // member pages, so the total never goes below zero.
    uint64_t pages = RoundUp(page, block) + members;
    if (credit) {
      // The pages the run replaces give their bytes back as well: a re-run
      // that writes a few files needs next to nothing, however large the
      // tree.
      const std::string name = PathName(cls.m_strClassName);
      uint64_t old =
          RoundUp(ExistingBytes(outputFolder + FixPageFileName(name + "/" + name + ".htm")), block);
      ForEachMemberPage(ws, cls, outputFolder, [&](const std::string& path, const void*) {
        old += RoundUp(ExistingBytes(path), block);
      });
      pages = pages > old ? pages - old : 0;
    }
    space.needed += pages;
  }
  add(index, outputFolder + "Index.htm");
  return space;
}

}  // namespace qs
