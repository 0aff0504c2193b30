/*
 * Builds the listing window's description around its number of lines.
 */
#include "model/windowwords.h"

namespace kerumina::windowwords {

std::string ListingDescription(std::size_t lines) { return "プログラムの一覧 " + std::to_string(lines) + " 行"; }

}  // namespace kerumina::windowwords
