/*
 * Turns a Qt key event into a key name and three modifier flags and looks them up with
 * kerumina::MeaningOfKey. Keys without a name here give an empty KeyMeaning.
 */
#include "ui/KeyMap.h"

#include <string_view>

#include <QKeyEvent>

namespace {

// Qt's key codes under the names the core's table gives them.
std::string_view KeyName(int key) {
    switch (key) {
    case Qt::Key_Left:
        return "ArrowLeft";
    case Qt::Key_Right:
        return "ArrowRight";
    case Qt::Key_Up:
        return "ArrowUp";
    case Qt::Key_Down:
        return "ArrowDown";
    case Qt::Key_Home:
        return "Home";
    case Qt::Key_End:
        return "End";
    case Qt::Key_PageDown:
        return "PageDown";
    case Qt::Key_PageUp:
        return "PageUp";
    case Qt::Key_F2:
        return "F2";
    case Qt::Key_F10:
        return "F10";
    // Qt has separate codes for the main Return key and the keypad's Enter; both get one name.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "Enter";
    case Qt::Key_Space:
        return " ";
    case Qt::Key_Escape:
        return "Escape";
    case Qt::Key_Delete:
        return "Delete";
    case Qt::Key_Menu:
        return "ContextMenu";
    default:
        return {};
    }
}

}  // namespace

KeyMeaning MeaningOfKey(const QKeyEvent* event) {
    // Qt marks keypad keys with this modifier. Left in, it would make the check below refuse the
    // keypad's Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const std::string_view name = KeyName(event->key());
    // Any modifier besides Ctrl, Shift and Alt voids the key: Meta+Left means nothing, rather than
    // the same as Left.
    if (name.empty() || (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))) return {};
    const KeyMeaning meaning = kerumina::MeaningOfKey(name, modifiers & Qt::ControlModifier,
                                                      modifiers & Qt::ShiftModifier, modifiers & Qt::AltModifier);
    return meaning.action == KeyAction::Menu ? KeyMeaning{} : meaning;
}
