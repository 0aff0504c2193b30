/*
 * Builds the two texts that carry run-time values, supplying the spaces between them and the fixed
 * words.
 */
#include "model/windowwords.h"

namespace kerumina::windowwords {

std::string ListingDescription(std::size_t lines) { return "プログラムの一覧 " + std::to_string(lines) + " 行"; }

std::string BrowserAbout(const std::string& product, const std::string& version) {
    return product + " " + version + " (ブラウザ版)";
}

}  // namespace kerumina::windowwords
