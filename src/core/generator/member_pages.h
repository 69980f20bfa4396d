// Member function pages and member variable pages of one class.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/generator/page_writer.h"
#include "core/model/records.h"

namespace qs {

// Member records whose page a later page of the same path replaces.
using SupersededMembers = std::unordered_set<const void*>;

// outputFolder is the language's "Htmls/" folder (ends in "/"). A page that
// cannot be created stops the pages of that kind for this class. Members in
// superseded (may be null) get no page: a later page of the run takes the
// same path.
void WriteFunctionPages(GenContext& ctx, const CFileObj& cls, const std::string& outputFolder,
                        const SupersededMembers* superseded = nullptr);
void WriteVariablePages(GenContext& ctx, const CFileObj& cls, const std::string& outputFolder,
                        const SupersededMembers* superseded = nullptr);
// Calls visit with the path and the member record of every page the two
// writers write for the class, in the order they write them (variable pages
// first).
void ForEachMemberPage(const CWorkSpaceObj& ws, const CFileObj& cls, const std::string& outputFolder,
                       const std::function<void(const std::string& path, const void* member)>& visit);

// The member folders below a class folder.
enum class MemberFolder { Variables, Functions };
// The same pages as ForEachMemberPage, each as its member folder and its
// file name there without ".htm" (valid during the call only): a page's path
// is outputFolder, the class folder's name, "/", the member folder's name and
// this name with ".htm". No path is made.
void ForEachMemberPageFile(
    const CWorkSpaceObj& ws, const CFileObj& cls,
    const std::function<void(MemberFolder folder, std::string_view file, const void* member)>& visit);

}  // namespace qs
