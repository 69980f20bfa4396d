// The ancestor lists of all class records at once, in time and memory that
// grow with the number of classes (times the logarithm of the longest list),
// however deep the chains: the walks up the base classes share their names,
// and the widest name of each list is found without reading the list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ancestor_list.h"
#include "core/model/records.h"

namespace qs {

struct AncestorWalk {
  AncestorList list;
  int64_t boxWidth = 0;  // the largest box width of the list's names
};

// One walk per record, in list order. A record with a base class list has
// its name, its base class name, then, as long as the name reached is a
// project class (the first record of that name) with a base class name, that
// base's name; the walk ends before a name already in the list. A record
// without base class list has its name alone. boxWidthOf gives the box width
// of a name; cancelled is asked between the steps: when it says yes, the
// result is empty.
std::vector<AncestorWalk> WalkAncestors(const std::vector<std::unique_ptr<CFileObj>>& classes,
                                        const std::function<int64_t(const std::string&)>& boxWidthOf,
                                        const std::function<bool()>& cancelled);

}  // namespace qs
