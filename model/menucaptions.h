#pragma once
// The captions of the editor's menus and of the grid's context menu, by the
// design's object names (UTF-8); '&' marks a mnemonic, "&&" a plain '&'.

#include <string>
#include <string_view>
#include <vector>

namespace kerumina {

// "新規作成 (&N)" for "New1"; empty for a name no menu has.
std::string_view MenuCaption(std::string_view name);
// Every caption of the table, for checks over all the words.
std::vector<std::string_view> AllMenuCaptions();
// The caption as a page without mnemonics shows it: "新規作成 (N)", the
// marks gone and the ends trimmed.
std::string PlainMenuCaption(std::string_view name);
// Any caption so: "はい (&Y)" reads "はい (Y)".
std::string PlainCaption(std::string_view caption);

}  // namespace kerumina
