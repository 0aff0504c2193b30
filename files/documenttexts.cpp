#include "files/documenttexts.h"

#include <cstdio>
#include <vector>

namespace kerumina::documenttexts {

namespace {

constexpr std::size_t kTitleNameLimit = 60;

// The name's characters (UTF-8 sequences), so a cut never splits one.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace

std::string TitleName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::vector<std::string_view> characters = Characters(name);
    if (characters.size() <= kTitleNameLimit) return std::string(name);
    const std::size_t tail = (kTitleNameLimit - 1) / 2;
    const std::size_t head = kTitleNameLimit - 1 - tail;
    std::string elided;
    for (std::size_t i = 0; i < head; ++i) elided += characters[i];
    elided += "…";
    for (std::size_t i = characters.size() - tail; i < characters.size(); ++i) elided += characters[i];
    return elided;
}

std::string WindowTitle(std::string_view titleName) {
    if (titleName.empty()) return kProduct;
    return std::string(titleName) + " - " + kProduct;
}

std::string OverwriteChangedQuestion(std::string_view name) {
    return "「" + std::string(name) + "」は、ほかのプログラムによって変更されています。上書きしますか？";
}

std::string RestoreQuestion(int year, int month, int day, int hour, int minute, int thisYear) {
    // The time tells several copies apart: each is asked about in turn. A copy
    // of another year names it, or copies a year apart would read alike.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", hour % 100, minute % 100);
    std::string when = std::to_string(month) + "月" + std::to_string(day) + "日 " + clock;
    if (year != thisYear) when = std::to_string(year) + "年" + when;
    return when + " に保存されずに終了したプログラムがあります。復元しますか？";
}

std::string ReadVerdict(ReadResult result) {
    switch (result) {
    case ReadResult::Ok:
        return {};
    case ReadResult::BadSignature:
        return "not a program file (bad signature)";
    case ReadResult::TooShort:
        return "not a program file (shorter than 739 bytes)";
    }
    return {};
}

}  // namespace kerumina::documenttexts
