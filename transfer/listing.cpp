#include "transfer/listing.h"

#include <cstdio>

#include "transfer/wording.h"

namespace kerumina {
namespace {

constexpr const char* kStart = "動作開始!";
constexpr const char* kMainFlow = "基本動作!";
constexpr const char* kEnd = "動作終了!";

std::string ActionText(const MenuEntry& e) {
    if (e.isRepeat()) return wording::Action(e.action) + " \t" + wording::RepeatCount(e.repeatCount);
    const std::string word = wording::Action(e.action);
    if (word.empty()) return {};
    // The sub menu calls have no space before the tab.
    return word + (e.calledMenu >= 0 ? "\t" : " \t");
}

// The action text with the entry's condition; the sensor reference stands
// alone on its line and replaces the action text.
std::string EntryText(const MenuEntry& e) {
    std::string text = ActionText(e);
    if (e.isRepeat()) return text;  // a repeat's value byte is its count
    if (e.conditionClass == entry::kTime)
        text += wording::Time(e.conditionValue);
    else if (e.isSensorReference())
        text = "\t" + wording::Light(e.conditionValue);
    else if (e.conditionClass == entry::kLight)
        text += wording::Light(e.conditionValue);
    return text;
}

// `chain` has bit n set for every RobotMenu n being expanded on the way here.
void ListMenuOnChain(int menu, const MenuEntries& entries, unsigned chain, std::vector<std::string>& lines) {
    chain |= 1u << menu;
    for (const MenuEntry& e : entries[static_cast<std::size_t>(menu)]) {
        std::string line = ListingLine(e);
        if (!line.empty()) lines.push_back(std::move(line));
        if (e.calledMenu < 0) continue;
        if (chain & (1u << e.calledMenu)) continue;  // already being expanded: listing it again would never end
        lines.emplace_back();
        lines.push_back(wording::Action(e.action));
        ListMenuOnChain(e.calledMenu, entries, chain, lines);
    }
    if (menu != kMenuMain) {
        lines.emplace_back();
        lines.emplace_back(kMainFlow);
    }
}

int MenuOfNumber(int menuNumber) {
    return menuNumber == 2 ? kMenuSub1 : menuNumber == 3 ? kMenuSub2 : kMenuMain;
}

}  // namespace

std::string ListingLine(const MenuEntry& e) {
    std::string text = EntryText(e);
    if (text.empty() && !e.repeatStart) return {};
    char number[16];
    std::snprintf(number, sizeof number, "%.2d. \t", e.number);
    return std::string(number) + wording::kRepeatStart + (e.repeatStart ? "：はい  \t" : "：いいえ\t") + text;
}

void ListMenu(int menuNumber, const MenuBytes& menus, std::vector<std::string>& lines) {
    ListMenuOnChain(MenuOfNumber(menuNumber), DecodeMenus(menus), 0, lines);
}

std::vector<std::string> ListProgram(const MenuBytes& menus) {
    std::vector<std::string> lines{kStart, "", kMainFlow};
    ListMenu(1, menus, lines);
    lines.emplace_back();
    lines.emplace_back(kEnd);
    return lines;
}

}  // namespace kerumina
