// Choosing the display system before the application object exists: X11 where a Wayland
// compositor and an X display are both there, unless the user chose a Qt platform.

#include <gtest/gtest.h>

#include <QByteArray>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

namespace kelvane {
namespace {

// Where a new window goes among others: none covered where the room allows, else the least,
// always inside the room, and beside the preferred place where several are equal.
struct PlaceCase {
    const char* name;
    QSize size;
    QRect room;
    std::vector<QRect> avoid;
    QPoint preferred;
    QPoint expected;
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

// The program's two frames as start-up puts them: the panel and the drawing window.
const QRect Panel(79, 92, 290, 230), Drawing(370, 90, 508, 527);

// clang-format off
const PlaceCase PlaceCases[] = {
    {"room_right_of_the_picture", {760, 650}, {0, 0, 1920, 1080}, {Panel, Drawing}, {886, 90},  {886, 90}},
    {"preferred_clamped_in",      {760, 650}, {0, 0, 1920, 1080}, {Panel, Drawing}, {1500, 90}, {1160, 90}},
    // 1280 x 1024: no room beside or below both; in the screen's lower right corner it covers
    // only the picture's lower right corner, less than anywhere else.
    {"least_covered",             {700, 500}, {0, 0, 1280, 1024}, {Panel, Drawing}, {886, 90},  {580, 524}},
    {"below_when_right_is_full",  {500, 300}, {0, 0, 1000, 1000}, {Panel, Drawing}, {886, 90},  {500, 625}},
    {"alone_where_preferred",     {300, 200}, {0, 0, 1024, 768},  {},               {100, 50},  {100, 50}},
    {"room_with_a_desktop_panel", {300, 200}, {0, 30, 1024, 738}, {},               {100, 0},   {100, 30}},
    {"as_large_as_the_room",      {1024, 768}, {0, 0, 1024, 768}, {Panel, Drawing}, {886, 90},  {0, 0}},
};
// clang-format on

class LeastCoveringPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(LeastCoveringPlaceTest, ChoosesTheLeastCoveringPlaceInsideTheRoom) {
    const PlaceCase& c = GetParam();
    const QPoint at = LeastCoveringPlace(c.size, c.room, c.avoid, c.preferred, 8);
    EXPECT_EQ(at, c.expected);
    EXPECT_TRUE(c.room.contains(QRect(at, c.size))) << "beyond the room";
}

INSTANTIATE_TEST_SUITE_P(Places, LeastCoveringPlaceTest, testing::ValuesIn(PlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
