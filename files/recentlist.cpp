/*
 * Builds a new list from the old one rather than changing it in place, comparing entries through
 * the optional key function, and turns an entry into its menu text.
 */
#include "files/recentlist.h"

namespace kerumina {

namespace {

std::string KeyOf(RecentKey keyOf, const std::string& file) { return keyOf ? keyOf(file) : file; }

}  // namespace

std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list, const std::string& file,
                                           RecentKey keyOf) {
    // Stored entries are keyed as well, so one kept in another spelling still matches.
    const std::string key = KeyOf(keyOf, file);
    std::vector<std::string> kept;
    for (const std::string& entry : list)
        if (KeyOf(keyOf, entry) != key) kept.push_back(entry);
    return kept;
}

std::vector<std::string> WithRecentFile(const std::vector<std::string>& list, const std::string& file,
                                        RecentKey keyOf) {
    // Taking the old entry out first keeps a full list whole: reopening one of eight gives seven,
    // then eight, while a new file makes nine and the last drops off.
    std::vector<std::string> result = WithoutRecentFile(list, file, keyOf);
    result.insert(result.begin(), KeyOf(keyOf, file));
    if (result.size() > kRecentListLimit) result.resize(kRecentListLimit);
    return result;
}

std::string RecentFileCaption(std::size_t index, std::string_view file, bool mnemonic) {
    // For index 0, "/x/a&b.dat" becomes "&1 a&&b.dat" with mnemonic and "1 a&b.dat" without.
    const std::size_t slash = file.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    std::string caption = (mnemonic ? "&" : "") + std::to_string(index + 1) + ' ';
    for (const char c : name) {
        // An ampersand in a name would otherwise become a second mnemonic.
        if (mnemonic && c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

}  // namespace kerumina
