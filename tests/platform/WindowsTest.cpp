// Choosing the display system before the application object exists: X11 where a Wayland
// compositor and an X display are both there, unless the user chose a Qt platform.

#include <gtest/gtest.h>

#include <QByteArray>
#include <array>
#include <optional>
#include <ostream>

#include "platform/Windows.h"

namespace kelvane {
namespace {

constexpr std::array<const char*, 4> Variables = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"};

struct PlatformCase {
    const char* name;
    std::array<const char*, 4> environment;  // Variables' values, nullptr: unset
    const char* chosen;                      // QT_QPA_PLATFORM afterwards, nullptr: unset
};
void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const PlatformCase PlatformCases[] = {
    {"wayland_socket_and_x11",   {{nullptr,   "wayland-0", nullptr,   ":1"}},   "xcb"},
    {"wayland_session_and_x11",  {{nullptr,   nullptr,     "wayland", ":1"}},   "xcb"},
    {"empty_choice_is_none",     {{"",        "wayland-0", nullptr,   ":1"}},   "xcb"},
    {"user_chose_wayland",       {{"wayland", "wayland-0", nullptr,   ":1"}},   "wayland"},
    {"user_chose_offscreen",     {{"offscreen", "wayland-0", nullptr, ":1"}},   "offscreen"},
    {"wayland_without_x11",      {{nullptr,   "wayland-0", "wayland", nullptr}}, nullptr},
    {"wayland_with_empty_x11",   {{nullptr,   "wayland-0", nullptr,   ""}},     nullptr},
    {"x11_session_only",         {{nullptr,   nullptr,     "x11",     ":1"}},   nullptr},
    {"nothing",                  {{nullptr,   nullptr,     nullptr,   nullptr}}, nullptr},
};
// clang-format on

class ChooseDisplayPlatformTest : public testing::TestWithParam<PlatformCase> {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < Variables.size(); ++i)
            if (qEnvironmentVariableIsSet(Variables[i])) saved_[i] = qgetenv(Variables[i]);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < Variables.size(); ++i) {
            if (saved_[i]) qputenv(Variables[i], *saved_[i]);
            else qunsetenv(Variables[i]);
        }
    }

private:
    std::array<std::optional<QByteArray>, 4> saved_;
};

TEST_P(ChooseDisplayPlatformTest, PrefersX11OnlyWhereTheUserChoseNothing) {
    const PlatformCase& c = GetParam();
    for (std::size_t i = 0; i < Variables.size(); ++i) {
        if (c.environment[i]) qputenv(Variables[i], c.environment[i]);
        else qunsetenv(Variables[i]);
    }
    ChooseDisplayPlatform();
    if (c.chosen) EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen));
    else EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) << qgetenv("QT_QPA_PLATFORM").constData();
}

INSTANTIATE_TEST_SUITE_P(Environments, ChooseDisplayPlatformTest, testing::ValuesIn(PlatformCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
