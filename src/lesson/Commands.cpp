/*
 * Looks up a command's row in the Commands table and writes keys as text in two forms: KeyText for
 * the menu and the docs, and BrowserKey for a browser's keyboard events. The function keys have
 * the same name in both forms, so KeyWord serves both.
 */
#include "lesson/Commands.h"

namespace kelvane {

const TCommandInfo& CommandInfo(TCommand command) {
    for (const TCommandInfo& info : Commands)
        if (info.command == command) return info;
    return Commands[0];  // every command has its row (tests/lesson checks it)
}

namespace {

const char* KeyWord(TKeyName name) {
    switch (name) {
        case TKeyName::F2: return "F2";
        case TKeyName::F3: return "F3";
        case TKeyName::F4: return "F4";
        case TKeyName::F10: return "F10";
        case TKeyName::F11: return "F11";
        case TKeyName::C: return "C";
        case TKeyName::D: return "D";
        case TKeyName::Escape: return "Esc";
        case TKeyName::Menu: return "Menu";
    }
    // Reached only by a value outside TKeyName's listed names, which then gets no word.
    return "";
}

}  // namespace

std::string KeyText(TKey key) {
    std::string text;
    if (key.ctrl) text += "Ctrl+";
    if (key.shift) text += "Shift+";
    // Ctrl is always written before Shift, so {F10, shift} gives "Shift+F10" and {C, ctrl} gives
    // "Ctrl+C".
    return text + KeyWord(key.name);
}

const char* BrowserKey(TKeyName name) {
    switch (name) {
        case TKeyName::C: return "c";
        case TKeyName::D: return "d";
        case TKeyName::Escape: return "Escape";
        case TKeyName::Menu: return "ContextMenu";
        default: return KeyWord(name);
    }
}

}  // namespace kelvane
