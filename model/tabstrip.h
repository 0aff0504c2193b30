#pragma once
// The state of a tab control whose tabs can be hidden. The selection counts
// shown tabs only; the absolute index is the tab it lands on, or the number of
// tabs when it points past the shown ones.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kerumina {

class TabStrip {
public:
    explicit TabStrip(std::vector<std::string> captions);

    int count() const { return static_cast<int>(captions_.size()); }
    const std::string& caption(int tab) const { return captions_[static_cast<std::size_t>(tab)]; }
    // The caption as a reader says it: SpokenCaption(caption(tab)).
    std::string spokenCaption(int tab) const;
    bool isHidden(int tab) const;
    int shownCount() const;

    int selection() const { return selection_; }
    // Clamps to 0 .. count() - 1 and stores; the caller runs the change handler
    // afterwards, also when the value did not change.
    void setSelection(int index);

    void hideTab(int tab);
    void showTab(int tab);

    // The tab (among all) at shown position selection(), or count() if none.
    int absoluteTabIndex() const;
    // Shown position of an absolute tab, or -1 when it is hidden.
    int shownPosition(int tab) const;

private:
    std::vector<std::string> captions_;
    std::uint32_t hidden_ = 0;  // bit n: tab n hidden
    int selection_ = 0;
};

// A caption as words: the spaces that stack a vertical caption's characters
// ("基 本 動 作") go, a space before a digit stays ("サブメニュー 1").
std::string SpokenCaption(std::string_view caption);

}  // namespace kerumina
