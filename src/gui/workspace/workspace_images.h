// The images of the workspace trees and the icons of its tabs, drawn once
// when first asked for (after the application object exists).
#pragma once

#include <QIcon>
#include <vector>

namespace qs::gui {

using ImageList = std::vector<QIcon>;

// File view, 23 by 20: 0 closed folder, 1 open folder, 2 file, 3 header
// file, 4 project root.
const ImageList& FileViewImages();
// Class and hierarchy views, 23 by 19: 0 root, 1 and 2 unused, 3 class,
// 4/5/6 public/protected/private function, 7/8/9 public/protected/private
// variable.
const ImageList& ClassViewImages();
// Output view, 23 by 20: 0 root, 1 compiled help, 2 unused, 3 HTML page,
// 4 folder, 5 chart bitmap, 6 contents, 7 index, 8 help project, 9 picture,
// 10 other file.
const ImageList& OutputViewImages();
// The four tab icons (16 by 16) in tab order: hierarchy, classes, files,
// output.
const std::vector<QIcon>& WorkspaceTabIcons();

}  // namespace qs::gui
