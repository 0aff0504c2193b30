/*
 * Renders decoded menu bytes as the numbered Japanese lines of the listing window. ListProgram
 * puts the start and end lines around the walk of menu 1; ListMenuOnChain reads the two-byte
 * entries, joins repeat-start prefix, action text and condition into a line, and recurses where an
 * entry calls a sub menu. The calls append to one shared vector, so the lines come out in program
 * order, while a bit mask handed down the calls ends any recursion.
 */
#include "transfer/listing.h"

#include <cstdint>
#include <cstdio>

#include "model/captions.h"
#include "transfer/entry.h"

namespace kerumina {
namespace {

constexpr const char* kStart = "動作開始!";
constexpr const char* kMainFlow = "基本動作!";
constexpr const char* kEnd = "動作終了!";
constexpr const char* kRepeatStartYes = "リピート開始点：はい  \t";
constexpr const char* kRepeatStartNo = "リピート開始点：いいえ\t";
// The sensor reference stands alone on its line: it replaces the action text.
constexpr const char* kSensorReference = "\tセンサ－基準の設定";

// Wording of light-sensor values 0..7.
constexpr const char* kLightWording[] = {
    "両方のセンサーで白色を検出するまで", "片側のセンサーが白色を検出するまで", "両方のセンサーで黒色を検出するまで",
    "片側のセンサーが黒色を検出するまで", "左側のセンサーが白色を検出するまで", "左側のセンサーが黒色を検出するまで",
    "右側のセンサーが白色を検出するまで", "右側のセンサーが黒色を検出するまで",
};

// Output longer than 31 characters is cut by snprintf, not written past the buffer; the callers
// here pass one number each.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// A number without a case gives an empty string, from which the caller can tell that the entry has
// no action text. Only a repeat reads `value`: 5 gives "リピート \t005 回".
std::string ActionText(int action, std::uint8_t value) {
    switch (action) {
    case entry::kForward:
        return "前進 \t";
    case entry::kRightTurn:
        return "右折 \t";
    case entry::kLeftTurn:
        return "左折 \t";
    case entry::kStop:
        return "停止 \t";
    case entry::kRepeat:
        return "リピート \t" + Format("%.3d ", value) + "回";
    case entry::kSub1Call:
        return "サブ１\t";
    case entry::kSub2Call:
        return "サブ２\t";
    case entry::kTouch:
        return "タッチセンサー \t";
    default:
        return {};
    }
}

// Adds the condition to `text`; the sensor reference replaces it instead.
void AddCondition(std::string& text, int conditionClass, std::uint8_t value) {
    // The value byte is in tenths of a second: 15 gives "1.5 秒".
    if (conditionClass == entry::kTime) {
        text += FormatFixed(value / 10.0, 1) + " 秒";  // "%2.1f " without the locale's comma
    } else if (conditionClass == entry::kLight) {
        // This test keeps the index inside the wording table. A value above the sensor reference
        // adds nothing.
        if (value < entry::kSensorReferenceValue)
            text += kLightWording[value];
        else if (value == entry::kSensorReferenceValue)
            text = kSensorReference;
    }
}

// Takes the listing's menu numbers, which start at 1, not the kMenuMain indices.
const Bytes& BytesOf(int menuNumber, const MenuBytes& menus) {
    switch (menuNumber) {
    case 2:
        return menus.sub1;
    case 3:
        return menus.sub2;
    default:
        return menus.main;
    }
}

// `chain` has bit n set for every RobotMenu n being expanded on the way here.
void ListMenuOnChain(int menuNumber, const MenuBytes& menus, unsigned chain, std::vector<std::string>& lines) {
    // `chain` is this call's own copy, so the bit lasts only while this menu is being expanded: a
    // main menu that calls sub 1 twice in a row lists it twice.
    chain |= 1u << menuNumber;
    const Bytes& bytes = BytesOf(menuNumber, menus);
    int number = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint8_t first = bytes[i];
        const std::uint8_t value = bytes[i + 1];
        const int action = entry::ActionOf(first);
        const int conditionClass = entry::ClassOf(first);
        const bool repeatStart = entry::StartsRepeat(first);
        // Counted before the text is known, so an entry that shows no line still uses up its
        // number.
        ++number;

        std::string text = ActionText(action, value);
        if (action != entry::kRepeat)  // a repeat's value byte is its count
            AddCondition(text, conditionClass, value);
        // An entry with no text but the repeat-start bit still gets a line; without that bit it
        // stays empty and is dropped below. Running after AddCondition keeps the prefix in front
        // of a sensor reference, which overwrites the text.
        if (!text.empty() || repeatStart) text = (repeatStart ? kRepeatStartYes : kRepeatStartNo) + text;
        if (!text.empty()) lines.push_back(Format("%.2d. ", number) + "\t" + text);

        if (action == entry::kSub1Call || action == entry::kSub2Call) {
            const int called = action == entry::kSub1Call ? 2 : 3;
            if (chain & (1u << called)) continue;  // already being expanded: listing it again would never end
            lines.emplace_back();
            lines.emplace_back(action == entry::kSub1Call ? "サブ１" : "サブ２");
            ListMenuOnChain(called, menus, chain, lines);
        }
    }
    if (menuNumber == 2 || menuNumber == 3) {
        lines.emplace_back();
        lines.emplace_back(kMainFlow);
    }
}

}  // namespace

// Starts with no menu marked; a sub 1 listed directly that calls itself gets its call line and no
// expansion.
void ListMenu(int menuNumber, const MenuBytes& menus, std::vector<std::string>& lines) {
    ListMenuOnChain(menuNumber, menus, 0, lines);
}

std::vector<std::string> ListProgram(const MenuBytes& menus) {
    std::vector<std::string> lines{kStart, "", kMainFlow};
    ListMenu(1, menus, lines);
    lines.emplace_back();
    lines.emplace_back(kEnd);
    return lines;
}

}  // namespace kerumina
