// Shared pieces of the chart tests: small class models, and a reader of the
// 24-bit BMP files the charts are written as.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../platform/temp_folder.h"
#include "core/chart/chart_layout.h"
#include "core/generator/chart_files.h"
#include "core/model/workspace.h"
#include "core/platform/progress.h"

namespace qs::charttest {

using test::ReadFile;
using test::TempFolder;

// Keeps every status text shown.
struct StatusRecorder : StatusText {
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// Appends a class record with its base names, as the analysis would.
inline CFileObj& AddClass(CWorkSpaceObj& ws, const std::string& name,
                          std::initializer_list<std::string> bases = {}) {
  auto cls = std::make_unique<CFileObj>();
  cls->m_strClassName = name;
  cls->m_listBaseClasses = CStringList(bases);
  if (bases.size() > 0) cls->m_strBaseClassName = *bases.begin();
  ws.m_listClasses.push_back(std::move(cls));
  ws.ClassListChanged();
  return *ws.m_listClasses.back();
}

// Fresh ancestor lists and chain-bitmap sizes, as a run builds them.
inline void BuildLists(CWorkSpaceObj& ws, StatusText* status = nullptr) {
  GenContext ctx(ws, PageLanguage::Eng);
  ctx.status = status;
  ClearAncestorLists(ws);
  BuildAncestorLists(ctx);
}

inline uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
inline uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                       << 8);
}

// A BMP file as the charts write it, with pixel access in image coordinates
// (row 0 at the top).
struct Bmp {
  explicit Bmp(std::string fileBytes) : bytes(std::move(fileBytes)) {
    if (bytes.size() < 54) return;
    width = static_cast<int32_t>(Le32(bytes, 18));
    height = static_cast<int32_t>(Le32(bytes, 22));
  }
  bool Valid() const { return bytes.size() >= 54 && bytes[0] == 'B' && bytes[1] == 'M'; }
  size_t RowSize() const { return (3 * static_cast<size_t>(width) + 3) & ~size_t{3}; }
  COLORREF Pixel(int x, int y) const {
    const size_t at =
        Le32(bytes, 10) + static_cast<size_t>(height - 1 - y) * RowSize() + 3 * static_cast<size_t>(x);
    return static_cast<COLORREF>(static_cast<unsigned char>(bytes[at])) << 16 |
           static_cast<COLORREF>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<unsigned char>(bytes[at + 2]);
  }
  std::string bytes;
  int32_t width = 0;
  int32_t height = 0;
};

// The boxes of a drawing whose text is `name`.
inline std::vector<ChartPrim> BoxesNamed(const ChartDrawing& d, const std::string& name) {
  std::vector<ChartPrim> found;
  for (const ChartPrim& p : d.prims)
    if (p.kind == ChartPrimKind::Box && p.text == name) found.push_back(p);
  return found;
}

// Left and top of the only box named `name` ({-1, -1} when there is not
// exactly one).
inline std::pair<int, int> BoxAt(const ChartDrawing& d, const std::string& name) {
  auto boxes = BoxesNamed(d, name);
  if (boxes.size() != 1) return {-1, -1};
  return {boxes[0].left, boxes[0].top};
}

}  // namespace qs::charttest
