#pragma once
// The lesson's commands and their keys as data, which both front ends bind: what each command
// is called, where each key works, the picture's menu in its order, and which keys a browser
// keeps for itself (the page then leaves them to it).

#include <cstdint>
#include <string>

namespace kelvane {

enum class TCommand {
    CopyPicture,       // the picture with its numbers onto the clipboard
    CopyNumbers,       // the numbers alone
    CopyPrintPicture,  // the picture's print form, each pixel a block, with its numbers
    Numbers,           // the Numbers view opened, or closed when it is where one works
    FullDigits,        // the numbers in full digits, or for reading again (checked while shown so)
    WallView,          // the picture full-screen for a projector, or that view left
    ShowPanel,         // the control panel back after it was closed
    SayResultAgain,    // the last Start's announcement said again
    Leave,             // the Numbers view or the wall view left
    PictureMenu,       // the picture's menu opened from the keyboard
};

struct TCommandInfo {
    TCommand command;
    const char* text;  // its name, as the picture's menu shows it
    bool checkable;    // a menu item with a check mark
    bool onPage;       // the page has it (the page's panel is never closed: no ShowPanel)
};

// clang-format off
inline constexpr TCommandInfo Commands[] = {
    {TCommand::CopyPicture,    "Copy picture",           false, true},
    {TCommand::CopyNumbers,    "Copy numbers",           false, true},
    {TCommand::CopyPrintPicture, "Copy picture for print", false, false},
    {TCommand::Numbers,        "Numbers",                false, true},
    {TCommand::FullDigits,     "Numbers in full digits", true,  true},
    {TCommand::WallView,       "Picture full-screen",    false, true},
    {TCommand::ShowPanel,      "Show control panel",     false, false},
    {TCommand::SayResultAgain, "Say the result again",   false, true},
    {TCommand::Leave,          "Leave",                  false, true},
    {TCommand::PictureMenu,    "The picture's menu",     false, true},
};
// clang-format on

const TCommandInfo& CommandInfo(TCommand command);

// The picture's menu, its items in order.
inline constexpr TCommand PictureMenuItems[] = {
    TCommand::CopyPicture, TCommand::CopyNumbers, TCommand::CopyPrintPicture, TCommand::Numbers,
    TCommand::FullDigits,  TCommand::WallView,    TCommand::ShowPanel};

// The keys the commands take, without modifiers and with them.
enum class TKeyName { F2, F3, F4, F10, F11, C, D, Escape, Menu };

struct TKey {
    TKeyName name;
    bool ctrl = false;
    bool shift = false;
};

// Where a key works: in the picture (the drawing window), the control panel, the Numbers view,
// the wall view; or a set of them.
enum TKeyPlace : std::uint8_t { InPicture = 1, InPanel = 2, InNumbers = 4, InWallView = 8, Everywhere = 15 };

struct TKeyBinding {
    TKey key;
    TCommand command;
    std::uint8_t places;  // TKeyPlace values
    bool browserKeeps;    // a browser keeps the key for itself: the page does not bind it
};

// clang-format off
inline constexpr TKeyBinding KeyBindings[] = {
    {{TKeyName::C,      true,  false}, TCommand::CopyPicture,    InPicture,             false},
    {{TKeyName::F2,     false, false}, TCommand::Numbers,        Everywhere,            false},
    {{TKeyName::F3,     false, false}, TCommand::ShowPanel,      InPicture,             false},
    {{TKeyName::F4,     false, false}, TCommand::SayResultAgain, Everywhere,            false},
    {{TKeyName::F11,    false, false}, TCommand::WallView,       Everywhere,            false},
    {{TKeyName::D,      true,  false}, TCommand::FullDigits,     InPicture | InNumbers, false},
    {{TKeyName::Escape, false, false}, TCommand::Leave,          InNumbers | InWallView, false},
    // The browser's own context menu stays on these keys.
    {{TKeyName::F10,    false, true},  TCommand::PictureMenu,    InPicture,             true},
    {{TKeyName::Menu,   false, false}, TCommand::PictureMenu,    InPicture,             true},
};
// clang-format on

// The key as it is written, modifiers first: "F2", "Ctrl+C", "Shift+F10", "Esc", "Menu" (the
// form Qt's key sequences read, and the docs show).
std::string KeyText(TKey key);
// The key's name as a browser's keyboard event gives it: "F2", "c", "Escape", "ContextMenu".
const char* BrowserKey(TKeyName name);

}  // namespace kelvane
