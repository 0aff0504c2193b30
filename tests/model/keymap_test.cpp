// The one key table both front ends read: what a key means, which keys a
// cell takes while an item is carried, the menus' shortcuts as a page names them.
#include "model/keymap.h"

#include <gtest/gtest.h>

namespace kerumina {
namespace {

TEST(KeyMap, KeysWithTheirModifiers) {
    // The first four fields are the input, the last four the whole expected KeyMeaning. Every row
    // checks all of them, so a key that moves nothing still has to come back with NavKey::Left,
    // tabStep 0 and an empty menu: those are the values that stand for "not used" here.
    const struct {
        const char* key;
        bool control, shift, alt;
        KeyAction action;
        NavKey nav;
        int tabStep;
        const char* menu;
    } cases[] = {
        {"ArrowUp", false, false, false, KeyAction::Move, NavKey::Up, 0, ""},
        {"End", false, false, false, KeyAction::Move, NavKey::End, 0, ""},
        {"ArrowUp", true, false, false, KeyAction::None, NavKey::Left, 0, ""},
        {"PageDown", true, false, false, KeyAction::StepTab, NavKey::Left, 1, ""},
        {"PageUp", true, false, false, KeyAction::StepTab, NavKey::Left, -1, ""},
        {"PageDown", false, false, false, KeyAction::None, NavKey::Left, 0, ""},
        {" ", false, false, false, KeyAction::Activate, NavKey::Left, 0, ""},
        {"F10", false, true, false, KeyAction::ContextMenu, NavKey::Left, 0, ""},
        {"F10", false, false, false, KeyAction::None, NavKey::Left, 0, ""},
        {"S", true, true, false, KeyAction::Menu, NavKey::Left, 0, "Close1"},  // Shift makes the letter capital
        {"s", true, false, false, KeyAction::Menu, NavKey::Left, 0, "Save1"},
        {"z", true, true, false, KeyAction::Menu, NavKey::Left, 0, "Redo1"},
        {"z", true, false, true, KeyAction::None, NavKey::Left, 0, ""},
        {"x", true, false, false, KeyAction::Menu, NavKey::Left, 0, "Cut1"},
        {"C", true, false, false, KeyAction::Menu, NavKey::Left, 0, "Copy1"},  // Caps Lock
        {"v", true, false, false, KeyAction::Menu, NavKey::Left, 0, "Paste1"},
        {"d", true, false, false, KeyAction::Menu, NavKey::Left, 0, "Duplicate1"},
        {"c", false, false, false, KeyAction::None, NavKey::Left, 0, ""},
        {"n", false, false, false, KeyAction::None, NavKey::Left, 0, ""},
        {"F1", false, false, false, KeyAction::Menu, NavKey::Left, 0, "Usage1"},
        {"F1", true, false, false, KeyAction::None, NavKey::Left, 0, ""},
    };
    for (const auto& c : cases) {
        // Three bools in a row, in the order control, shift, alt; swapped ones would still
        // compile. The "z" rows tell them apart: with Control and Shift it is Redo1, with Control
        // and Alt it is nothing.
        const KeyMeaning m = MeaningOfKey(c.key, c.control, c.shift, c.alt);
        SCOPED_TRACE(c.key);
        EXPECT_EQ(m.action, c.action);
        EXPECT_EQ(m.nav, c.nav);
        EXPECT_EQ(m.tabStep, c.tabStep);
        EXPECT_EQ(m.menu, c.menu);
    }
}

TEST(KeyMap, ACellWhileCarryingTakesOnlyMovesDropAndCancel) {
    const struct {
        const char* key;
        bool control, shift;
        // Enter and Delete are opposites: Enter counts only while carrying, Delete only when idle.
        // Rows with false twice, such as Control+N, are keys the cell leaves alone in both states.
        bool carrying, idle;  // whether the cell takes the key
    } cases[] = {
        {"ArrowLeft", false, false, true, true},    {"Enter", false, false, true, false},
        {"Escape", false, false, true, false},      {"Delete", false, false, false, true},
        {"ContextMenu", false, false, false, true}, {"PageUp", true, false, false, true},
        {"F2", false, false, false, false},         {"n", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The key is read once and the same meaning is asked about twice, so a difference between
        // the two answers can come only from the carrying flag.
        const KeyMeaning key = MeaningOfKey(c.key, c.control, c.shift, false);
        EXPECT_EQ(CellKeyMeaning(key, true).action != KeyAction::None, c.carrying);
        EXPECT_EQ(CellKeyMeaning(key, false).action != KeyAction::None, c.idle);
    }
}

TEST(KeyMap, ATabListGoesAlongItsShownTabs) {
    TabStrip strip({"a", "b", "c"});
    // hideTab counts all tabs, TabAfterKey answers with a position among the shown ones: c is tab
    // 2 of the strip but comes back as 1.
    strip.hideTab(1);  // shown: a, c
    strip.setSelection(0);
    EXPECT_EQ(TabAfterKey(strip, NavKey::Right), 1);
    EXPECT_EQ(TabAfterKey(strip, NavKey::Down), 1);
    EXPECT_EQ(TabAfterKey(strip, NavKey::Left), 1);  // wrapping
    EXPECT_EQ(TabAfterKey(strip, NavKey::Home), 0);
    EXPECT_EQ(TabAfterKey(strip, NavKey::End), 1);
    strip.hideTab(2);  // a alone: nowhere to go
    EXPECT_EQ(TabAfterKey(strip, NavKey::Up), -1);
}

TEST(KeyMap, MenuShortcutsAsAPageNamesThem) {
    EXPECT_EQ(MenuShortcuts("New1"), "Control+N");
    EXPECT_EQ(MenuShortcuts("Close1"), "Control+Shift+S");
    // Several shortcuts of one menu stand in one string with a space between them, and the
    // modifiers come before the key.
    EXPECT_EQ(MenuShortcuts("Redo1"), "Control+Y Control+Shift+Z");
    EXPECT_EQ(MenuShortcuts("DataSend1"), "F5 Control+T");
    EXPECT_EQ(MenuShortcuts("Duplicate1"), "Control+D");
    EXPECT_EQ(MenuShortcuts("Usage1"), "F1");
    // A menu without a shortcut gives an empty string.
    EXPECT_EQ(MenuShortcuts("InitialMenu1"), "");
}

}  // namespace
}  // namespace kerumina
