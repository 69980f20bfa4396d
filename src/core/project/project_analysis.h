// The one way an open project's class model is made from its headers. The
// project session (and so every view of the desktop program), the desktop
// program's output command and every command of the command line call it, so
// all of them see, and write pages from, the same classes in the same order.
//
// Who writes which field of the project object (CWorkSpaceObj):
// - Stored in the project file (settings, texts, colours, help settings,
//   window titles): the project commands and the settings dialogs write
//   them; SaveToFile stores them.
// - Derived from the headers, never stored: the class list and its order,
//   the chart roots and the rank order. Only AnalyseProject writes them, and
//   the output run, which ranks the classes once more for its chart (the
//   class pages follow that order). Views only read them.
// - Derived by the output run for its pages and bitmaps: each record's
//   ancestor list, box and image sizes, and the chart and chart-box sizes.
//   Only the run (core/generator and core/chart) writes them.
#pragma once

#include <string>
#include <vector>

#include "core/model/workspace.h"

namespace qs {

class HeaderCache;
class ProgressSink;

// Drops the class model and analyses every header of headerFolder (a folder
// path ending in "/") in listing order, then ranks the classes
// (BuildChartRoots): the chart roots, the rank order and the class list in
// rank order. Headers that cannot be read add nothing; unreadable (when
// given) receives their paths and the system's reasons. A header cache
// (may be null) spares reading headers unchanged since it was made.
// Returns 0, or the system's error number when headerFolder itself could
// not be read (the project then has no classes).
int AnalyseProject(CWorkSpaceObj& ws, const std::string& headerFolder, ProgressSink* progress = nullptr,
                   std::vector<CWorkSpaceObj::UnreadableHeader>* unreadable = nullptr,
                   HeaderCache* cache = nullptr);

}  // namespace qs
