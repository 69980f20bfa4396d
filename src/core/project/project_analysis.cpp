#include "core/project/project_analysis.h"

#include "core/model/workspace.h"

namespace qs {

int AnalyseProject(CWorkSpaceObj& ws, const std::string& headerFolder, ProgressSink* progress,
                   std::vector<CWorkSpaceObj::UnreadableHeader>* unreadable, HeaderCache* cache) {
  ws.RemoveAllClasses();
  const int folderError = ws.ParseHeaders(headerFolder, progress, unreadable, cache);
  // Ranking turns classes of equal rank around each time it runs, so it runs
  // here once per analysis and never when a view is filled.
  ws.BuildChartRoots();
  return folderError;
}

}  // namespace qs
