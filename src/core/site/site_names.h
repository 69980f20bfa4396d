// Names in the browser site: the page of each class and the anchor of each
// member on it. Both come from the names alone, so they never change between
// runs or when other classes change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qs {

class CFileObj;

// The anchor of a member name: ASCII letters, digits and "_" as they are,
// "~" as "dtor-", every other byte as "-" and two lower-case hex digits
// ("operator==" -> "operator-3d-3d"), so it is a valid fragment as it
// stands and never holds a blank.
std::string SiteAnchor(std::string_view name);

// The anchors of a class's members in the order of its page: variables, then
// functions, each in listing order. A name met again gets ".2", ".3", ...
// (overloads numbered in listing order; no anchor of a name holds a ".").
std::vector<std::string> MemberAnchors(const CFileObj& cls);

// The site page of a class relative to the site folder ("classes/CFoo.html"),
// from the class's file name in the page sets. As a link target it is
// percent-encoded where a browser would read otherwise (see HrefOf).
std::string SiteClassPage(std::string_view className);

// A relative path as a link target: "%", "#", "?", blanks and bytes outside
// printable ASCII percent-encoded, "/" kept.
std::string HrefOf(std::string_view path);

}  // namespace qs
