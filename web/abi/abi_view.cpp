/*
 * Tells the page how the main window is laid out, coloured and worded, and what a key press means.
 * The layout and the words take nothing from the session, so they hold whatever program is open.
 * The key functions look at the carried item or the tab strips but change nothing: the page acts
 * on the answer with a command of its own. All answers except kerumina_tab_key's go through the
 * shared out buffer.
 */
#include "web/abi/abi_view.h"

#include <string>

#include "files/documenttexts.h"
#include "model/editsession.h"
#include "model/keymap.h"
#include "model/palette.h"
#include "model/windowlayout.h"
#include "model/windowwords.h"
#include "transfer/readerwords.h"
#include "web/abi/abi_shared.h"

using namespace kerumina;
using abi::Json;
namespace wl = kerumina::windowlayout;

namespace {

// The mask keeps six hex digits at most, so '#', the digits and the closing zero just fill the
// eight characters. Small values are padded: 0x80 gives #000080.
std::string Colour(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
    return text;
}

// A palette item's label as the page places it: in the item's own coordinates.
Rect ItemLabel(int item, int dy) {
    constexpr int kLabelHeight = 16;  // one line of the labels' 12-pixel bold font
    const Rect& place = kPaletteItems[static_cast<std::size_t>(item)].place;
    // Taking off the item's origin makes the label relative to the item: a label at (44, 130) on
    // an item at (40, 100) becomes (4, 30).
    return PlaceValueLabel(place, kLabelHeight, 0, dy).translated(-place.left, -place.top);
}

}  // namespace

extern "C" {

void kerumina_page_layout(void) {
    Json j(AbiOut());
    j.open('{').key("client").open('[').num(wl::kClientWidth).num(wl::kClientHeight).close(']');
    j.key("transferPanel").rect(wl::kTransferPanel);
    // Left, top and width are the design's, but the height is the fitted one, not that of
    // kPaletteTabs.
    j.key("paletteTabs")
        .rect({wl::kPaletteTabs.left, wl::kPaletteTabs.top, wl::kPaletteTabs.width, wl::FittedPaletteTabsHeight()});
    j.key("paletteTabRects").open('[').rect(wl::PaletteTabRect(0)).rect(wl::PaletteTabRect(1)).close(']');
    j.key("palettePage").rect(wl::kPalettePage);
    j.key("pageOrigin").open('[').num(wl::kPageLeft).num(wl::kPageTop).close(']');
    j.key("headings").open('[');
    for (const auto& [x, y] : wl::kHeadings) j.open('[').num(x).num(y).close(']');
    j.close(']').key("shapes").open('[');
    for (const Rect& shape : wl::kShapes) j.rect(shape);
    j.close(']');
    // The time items' labels in the presets' order, and the repeat item's.
    j.key("timeLabels").open('[');
    // Each label carries its item number, since its place in this list is not the item's index in
    // kPaletteItems.
    for (int item = 0; item < kPaletteItemCount; ++item)
        if (ItemKind(kPaletteItems[static_cast<std::size_t>(item)].code) == kind::kTime)
            j.open('{').key("item").num(item).key("place").rect(ItemLabel(item, wl::kTimeLabelDy)).close('}');
    j.close(']');
    // The key is written once per repeat item found, so this counts on the palette having exactly
    // one: a second would repeat the key in the object, and none would leave it out.
    for (int item = 0; item < kPaletteItemCount; ++item)
        if (ItemKind(kPaletteItems[static_cast<std::size_t>(item)].code) == kind::kRepeat)
            j.key("repeatLabel")
                .open('{')
                .key("item")
                .num(item)
                .key("place")
                .rect(ItemLabel(item, wl::kRepeatLabelDy))
                .close('}');
    j.key("menuTabs").rect(wl::kMenuTabs).key("menuTabHeight").num(wl::kMenuTabHeight);
    j.key("scrollBox").rect(wl::kScrollBox);
    j.key("boxOrigin").open('[').num(wl::kBoxLeft).num(wl::kBoxTop).close(']');
    j.key("gridScrollbar").rect(wl::kGridScrollbar);
    j.key("rowTitles").open('[');
    // The same row order as in kerumina_page_words, so a title's place and its name share an
    // index.
    for (const Row row : {Row::Marker, Row::Action, Row::Condition}) j.rect(wl::RowTitleRect(row));
    j.close(']');
    // Some keys in here, such as menuTabs and transferPanel, also stand in the outer object, where
    // they are rectangles and not colours.
    j.key("colours").open('{').key("client").str(Colour(wl::kClientColour));
    j.key("palette").str(Colour(wl::kPaletteColour)).key("paletteTab").str(Colour(wl::kPaletteTabColour));
    j.key("menuTabs").str(Colour(wl::kMenuTabsColour)).key("menuTab").str(Colour(wl::kMenuTabColour));
    j.key("menus").open('[');
    for (const unsigned colour : wl::kMenuColours) j.str(Colour(colour));
    j.close(']').key("transferPanel").str(Colour(wl::kTransferPanelColour)).close('}');
    j.close('}');
}

void kerumina_page_words(void) {
    Json j(AbiOut());
    j.open('{').key("ok").str(windowwords::kOk).key("close").str(windowwords::kClose);
    j.key("paletteTabs").str(readerwords::kPaletteTabs).key("menuTabs").str(readerwords::kMenuTabs);
    j.key("rows").open('[');
    for (const Row row : {Row::Marker, Row::Action, Row::Condition}) j.str(readerwords::RowName(row));
    j.close(']');
    j.key("newVersion").str(windowwords::kNewVersion).key("reload").str(windowwords::kReload);
    j.key("about").str(windowwords::BrowserAbout(documenttexts::kProduct, KERUMINA_VERSION));
    j.close('}');
}

void kerumina_key(const char* key, int control, int shift, int alt, int onCell) {
    KeyMeaning meaning = MeaningOfKey(key ? key : "", control != 0, shift != 0, alt != 0);
    // The cell's reading is laid over the general one and depends on whether the keys carry an
    // item; a negative number means none.
    if (onCell) meaning = CellKeyMeaning(meaning, AbiSession().keys().carried >= 0);
    Json j(AbiOut());
    // The enums go out as bare numbers, so reordering KeyAction or NavKey changes what the page
    // understands.
    j.open('{').key("action").num(static_cast<int>(meaning.action)).key("nav").num(static_cast<int>(meaning.nav));
    j.key("tabStep").num(meaning.tabStep).key("menu").str(std::string(meaning.menu)).close('}');
}

int kerumina_tab_key(int menuTabs, const char* key, int control, int shift, int alt) {
    const KeyMeaning meaning = MeaningOfKey(key ? key : "", control != 0, shift != 0, alt != 0);
    // Only a moving key can change the tab; others answer -1 before the strips are looked at. The
    // new tab is only told, and selecting it takes a further call.
    if (meaning.action != KeyAction::Move) return -1;
    const EditorState& st = AbiSession().state();
    return TabAfterKey(menuTabs ? st.menuTabs : st.paletteTabs, meaning.nav);
}

void kerumina_menu_shortcuts(const char* menu) { AbiOut() = MenuShortcuts(menu ? menu : ""); }

}  // extern "C"
