#pragma once
// The list behind "最近使ったファイル": most recent first, each file once,
// at most eight. The desktop keys a file by its canonical path, the browser
// by the name it was opened or saved under.

#include <string>
#include <string_view>
#include <vector>

namespace kerumina {

inline constexpr std::size_t kRecentListLimit = 8;

// How the list tells two entries apart; none: the entry itself.
using RecentKey = std::string (*)(const std::string&);

// The file goes to the front as its key; an older entry for the same file goes.
std::vector<std::string> WithRecentFile(const std::vector<std::string>& list, const std::string& file,
                                        RecentKey keyOf = nullptr);
std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list, const std::string& file,
                                           RecentKey keyOf = nullptr);
// Menu caption of entry `index` (0-based): "1 name.dat" … "8 name.dat" of the
// file's own name; with `mnemonic`, "&1 name.dat" with any '&' of the name doubled.
std::string RecentFileCaption(std::size_t index, std::string_view file, bool mnemonic);

}  // namespace kerumina
