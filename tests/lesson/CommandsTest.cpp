// The commands table both front ends bind: one binding a key where it works, the menu in its
// order with the texts the desktop has always shown, and the keys a browser keeps.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lesson/Commands.h"
#include "lesson/Lesson.h"

namespace kelvane {
namespace {

// Two bindings clash only when the key's name, Ctrl and Shift all match and their places share a
// bit, so one key may serve different commands in places that never overlap. Pairs are skipped by
// address rather than by content, so two identical rows still fail against each other.
TEST(Commands, NoKeyRunsTwoCommandsInOnePlace) {
    for (const TKeyBinding& a : KeyBindings)
        for (const TKeyBinding& b : KeyBindings) {
            if (&a == &b) continue;
            const bool sameKey = a.key.name == b.key.name && a.key.ctrl == b.key.ctrl && a.key.shift == b.key.shift;
            EXPECT_FALSE(sameKey && (a.places & b.places)) << KeyText(a.key);
        }
}

TEST(Commands, EachCommandHasOneRowAndTheMenuItsItemsInOrder) {
    std::set<TCommand> seen;
    // std::set::insert returns false as its second member for a command already present, so a
    // command with two rows fails and names the second row's text.
    for (const TCommandInfo& info : Commands) EXPECT_TRUE(seen.insert(info.command).second) << info.text;
    // Every binding's command must have a row in Commands; on a set, count is only 0 or 1.
    for (const TKeyBinding& binding : KeyBindings) EXPECT_EQ(seen.count(binding.command), 1u) << KeyText(binding.key);
    std::vector<std::string> menu;
    // The texts are taken in PictureMenuItems' order, so both a reordered menu and a renamed item
    // fail the comparison below.
    for (const TCommand command : PictureMenuItems) menu.push_back(CommandInfo(command).text);
    EXPECT_EQ(menu, (std::vector<std::string>{"Copy picture", "Copy numbers", "Copy picture for print", "Numbers",
                                              "Numbers in full digits", "Picture full-screen", "Show control panel"}));
    EXPECT_TRUE(CommandInfo(TCommand::FullDigits).checkable);
    EXPECT_FALSE(CommandInfo(TCommand::ShowPanel).onPage) << "the page's panel is never closed";
    // The announcement names F3, which the table in the next test binds to ShowPanel.
    EXPECT_EQ(PanelClosedAnnouncement(), "The control panel is closed. F3 brings it back.") << "with ShowPanel's key";
}

// One expected row per KeyBindings entry: how the key is written, its browser name, its command
// and whether a browser keeps it.
struct TKeyCase {
    TKey key;
    const char* text;
    const char* browser;
    TCommand command;
    bool browserKeeps;
};

TEST(Commands, KeysAsWrittenAndAsABrowserNamesThem) {
    // clang-format off
    const TKeyCase cases[] = {
        {{TKeyName::C, true},         "Ctrl+C",    "c",           TCommand::CopyPicture,    false},
        {{TKeyName::F2},              "F2",        "F2",          TCommand::Numbers,        false},
        {{TKeyName::F3},              "F3",        "F3",          TCommand::ShowPanel,      false},
        {{TKeyName::F4},              "F4",        "F4",          TCommand::SayResultAgain, false},
        {{TKeyName::F11},             "F11",       "F11",         TCommand::WallView,       false},
        {{TKeyName::D, true},         "Ctrl+D",    "d",           TCommand::FullDigits,     false},
        {{TKeyName::Escape},          "Esc",       "Escape",      TCommand::Leave,          false},
        {{TKeyName::F10, false, true}, "Shift+F10", "F10",        TCommand::PictureMenu,    true},
        {{TKeyName::Menu},            "Menu",      "ContextMenu", TCommand::PictureMenu,    true},
    };
    // clang-format on
    ASSERT_EQ(std::size(cases), std::size(KeyBindings));
    // Rows are matched by index, so this table's order must follow KeyBindings'; the ASSERT on the
    // sizes above stops the loop before indexing past either array.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TKeyBinding& binding = KeyBindings[i];
        EXPECT_EQ(KeyText(binding.key), cases[i].text);
        // BrowserKey receives only the key's name, without modifiers, so Ctrl+C expects "c" and
        // Shift+F10 expects "F10".
        EXPECT_EQ(std::string(BrowserKey(binding.key.name)), cases[i].browser);
        EXPECT_EQ(binding.command, cases[i].command) << cases[i].text;
        EXPECT_EQ(binding.browserKeeps, cases[i].browserKeeps) << cases[i].text;
    }
}

}  // namespace
}  // namespace kelvane
