#include "ui/KeyMap.h"

#include <QKeyEvent>

namespace {

using kerumina::NavKey;

struct KeyLine {
    int key;
    Qt::KeyboardModifiers modifiers;  // besides the keypad's
    KeyMeaning meaning;
};

const KeyLine kKeys[] = {
    {Qt::Key_Left, Qt::NoModifier, {KeyAction::Move, NavKey::Left}},
    {Qt::Key_Right, Qt::NoModifier, {KeyAction::Move, NavKey::Right}},
    {Qt::Key_Up, Qt::NoModifier, {KeyAction::Move, NavKey::Up}},
    {Qt::Key_Down, Qt::NoModifier, {KeyAction::Move, NavKey::Down}},
    {Qt::Key_Home, Qt::NoModifier, {KeyAction::Move, NavKey::Home}},
    {Qt::Key_End, Qt::NoModifier, {KeyAction::Move, NavKey::End}},
    {Qt::Key_PageDown, Qt::ControlModifier, {KeyAction::StepTab, {}, 1}},
    {Qt::Key_PageUp, Qt::ControlModifier, {KeyAction::StepTab, {}, -1}},
    {Qt::Key_F2, Qt::NoModifier, {KeyAction::EditValue}},
    {Qt::Key_Return, Qt::NoModifier, {KeyAction::Activate}},
    {Qt::Key_Enter, Qt::NoModifier, {KeyAction::Activate}},
    {Qt::Key_Space, Qt::NoModifier, {KeyAction::Activate}},
    {Qt::Key_Escape, Qt::NoModifier, {KeyAction::Cancel}},
    {Qt::Key_Delete, Qt::NoModifier, {KeyAction::Clear}},
    {Qt::Key_Menu, Qt::NoModifier, {KeyAction::ContextMenu}},
    {Qt::Key_F10, Qt::ShiftModifier, {KeyAction::ContextMenu}},
    {Qt::Key_Left, Qt::ShiftModifier, {KeyAction::Select, {}, -1}},
    {Qt::Key_Right, Qt::ShiftModifier, {KeyAction::Select, {}, 1}},
};

}  // namespace

KeyMeaning MeaningOfKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    for (const KeyLine& line : kKeys)
        if (line.key == event->key() && line.modifiers == modifiers) return line.meaning;
    return {};
}
