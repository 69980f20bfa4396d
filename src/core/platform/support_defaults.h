// Where a problem report goes when the settings name nothing else: the maker's
// mail server, its support mailbox and its web site. The transport takes all
// of these as arguments; only the problem report dialog reads these defaults.
// The names use the reserved ".example" domain so that an unconfigured
// program never hands a report to a host nobody chose.
#pragma once

#include <string_view>

namespace qs {

inline constexpr std::string_view kDefaultSupportMailServer = "mail.vantrell-software.example";
inline constexpr int kDefaultSupportMailPort = 25;
inline constexpr std::string_view kDefaultSupportMailbox = "support@vantrell-software.example";
inline constexpr std::string_view kDefaultSupportWebAddress = "http://www.vantrell-software.example/";

}  // namespace qs
