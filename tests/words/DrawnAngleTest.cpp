// The turn drawn against α as typed: the 6-byte real's rounding of α, and radians whose last
// bit is worth more than a millionth of a turn.

#include "words/DrawnAngle.h"

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Scenes.h"
#include "numerics/CharConv.h"
#include "numerics/Errors.h"
#include "numerics/FieldValue.h"
#include "numerics/Float48.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

struct TAngleCase {
    const char* name;
    const char* typed;  // the field's text
    double degrees;     // its value, as the Start reads it
    bool heldDiffers, turnLost;
    double typedMod360;
    double drawnFrom, drawnTo;  // the turn drawn lies in this range
    const char* clause;
};

// clang-format off
const TAngleCase AngleCases[] = {
    {"exact",            "60",     60,   false, false, 60,  59.9999, 60.0001, ""},
    {"beyond_a_turn",    "400",    400,  false, false, 40,  39.9999, 40.0001, ""},
    {"negative",         "-90",    -90,  false, false, 270, 269.9999, 270.0001, ""},
    {"mantissa_no_digit", " e5 ",  0,    false, false, 0,   0,       0,       ""},
    {"tenth",            "0.1",    0.1,  true,  false, 0.1, 0.0999,  0.1001,
     "the turn drawn is not \u03B1 as typed: \u03B1 = 0.1 is held as the 6-byte real 0.10000000000002274\u00B0; the "
     "turn drawn is 0.09999999999999377\u00B0, where \u03B1 mod 360 as typed is 0.1\u00B0"},
    // 1e10 is held exactly, but its radians (about 1.7 × 10⁸) have a last bit of 2⁻¹² rad.
    {"large_exact",      " 1e10",  1e10, false, true,  280, 279.99,  280.01,
     "the turn drawn is not \u03B1 as typed: \u03B1 = 1e10 is held as it is typed, which is 174532925.1994629 rad, "
     "whose last bit is worth 0.000244140625 rad, more than a millionth of a turn; the turn drawn is \u2248280.002\u00B0, "
     "where \u03B1 mod 360 as typed is 280\u00B0"},
    {"1e20",             "1e20",   1e20, true,  true,  280, 176.7,   176.8,
     "the turn drawn is not \u03B1 as typed: \u03B1 = 1e20 is held as the 6-byte real 99999999999948619776\u00B0, which "
     "is 1745329251992731648 rad, whose last bit is worth 2097152 rad, more than a millionth of a turn; the turn drawn "
     "is \u2248176.711\u00B0, where \u03B1 mod 360 as typed is 280\u00B0"},
    // 21 digits: more than an extended number holds, and still its exact remainder.
    {"long_integer",     "123456789012345678901", 123456789012345678901.0, true, true, 181, 0, 360, nullptr},
};
// clang-format on

class DrawnAngleTest : public testing::TestWithParam<TAngleCase> {};

TEST_P(DrawnAngleTest, HeldTurnAndRemainder) {
    const TAngleCase& c = GetParam();
    TSceneRecord scene = test::Record({{1, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, c.degrees, {1, 2}});
    const auto angle = DrawnAngle(c.typed, scene.alphaDegrees, scene.alphaRadians);
    ASSERT_TRUE(angle);
    EXPECT_EQ(angle->heldDiffers, c.heldDiffers);
    EXPECT_EQ(angle->turnLost, c.turnLost);
    EXPECT_EQ(angle->typedMod360, c.typedMod360);
    EXPECT_GE(angle->drawnDegrees, c.drawnFrom);
    EXPECT_LE(angle->drawnDegrees, c.drawnTo);
    if (c.clause) {
        EXPECT_EQ(DrawnAngleClause(c.typed, scene.alphaDegrees, scene.alphaRadians), c.clause);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawnAngleTest, testing::ValuesIn(AngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawnAngle, ATextThatIsNoNumberHasNoAngle) {
    EXPECT_FALSE(DrawnAngle("", 0, 0));
    EXPECT_FALSE(DrawnAngle("1,5", 1, 0.02));
    EXPECT_EQ(DrawnAngleClause("   ", 0, 0), "");
}

// The report tells it under the rotated triangle: as a thing not shown where the turn is lost,
// as a rule that surprises where only the 6-byte real changed α.
TEST(DrawnAngle, TheReportSaysWhatWasTurned) {
    for (const auto& [typed, degrees, missing] : {std::tuple{"1e20", 1e20, true}, std::tuple{"0.1", 0.1, false}}) {
        TSceneRecord scene = test::Record({{1, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, degrees, {1, 2}});
        scene.texts[static_cast<std::size_t>(TPanelField::Alpha) - 1] = typed;
        const TFigureReport rotated = ReportFigures(scene).back();
        ASSERT_EQ(rotated.kind, TFigureKind::RotatedTriangle);
        ASSERT_FALSE(rotated.notes.empty()) << typed;
        EXPECT_EQ(rotated.notes.back().text, DrawnAngleClause(typed, scene.alphaDegrees, scene.alphaRadians));
        EXPECT_EQ(rotated.notes.back().missing, missing) << typed;
    }
    const std::string numbers = NumbersText([] {
        TSceneRecord scene = test::Record({{1, 1}, {5, 2}, {4, 0}, -1, 6, -1, 6, 1e20, {1, 2}});
        scene.texts[static_cast<std::size_t>(TPanelField::Alpha) - 1] = "1e20";
        return scene;
    }());
    EXPECT_NE(numbers.find("\u03B1 mod 360 as typed is 280\u00B0"), std::string::npos) << numbers;
    EXPECT_NE(numbers.find("the turn drawn is \u2248176.711\u00B0"), std::string::npos) << numbers;
    // A typed 60 is held and drawn as it is: nothing to tell.
    TSceneRecord plain = test::Record(test::DefaultScene);
    plain.texts[static_cast<std::size_t>(TPanelField::Alpha) - 1] = "60";
    EXPECT_TRUE(ReportFigures(plain).back().notes.empty());
}

// The held value of a typed α, as the Start reads it: the field's value as the 6-byte real.
double Held(const std::string& typed) { return ToDouble(ToFloat48(FieldValue(typed)).Value()); }

// HeldAsTyped decides from the digits what DrawnAngle works out with MPFR: where it decides,
// the same answer. Hard cases first: texts that are exactly the value held in all its digits,
// and one digit off it far beyond a double's precision, zeros of every form, the edges of the
// digit and power limits; then a seeded sweep of texts as a class types them and beyond.
TEST(DrawnAngle, HeldAsTypedAgreesWithMpfr) {
    std::vector<std::string> texts = {
        "60",
        "-90",
        "0",
        "-0",
        ".",
        "-.",
        "e5",
        "+.e-3",
        "+5",
        "5.",
        ".5",
        "600e-1",
        "0.6e2",
        "22.5",
        "-22.50",
        "0.1",
        "0.10000000000002273736754432320594787597656250",          // the held 0.1 in all its digits
        "0.10000000000002273736754432320594787597656251",          // one unit of the 44th digit more
        "0.1000000000000227373675443232059478759765625000000001",  // beyond 40 digits: MPFR decides
        "1e20",
        "99999999999948619776",
        "99999999999948619776.000000000000000001",
        "9.9999999999948619776e19",
        "1e-30",
        "1.5e-5",
        "1e60",
        "1e-60",
        "1e61",
        "1e-61",
        "123456789012345678901",
        "3.000000000000000000000000001",
        "1234567890123456789012345678901234567890",
        "12345678901234567890123456789012345678901",
    };
    std::mt19937_64 random(35);
    for (int i = 0; i < 3000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int whole = static_cast<int>(random() % 6), fraction = static_cast<int>(random() % 8);
        for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
        if (fraction > 0) text += ".";
        for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
        if (whole + fraction == 0) text += "7";
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
        texts.push_back(text);
        // A value held exactly, in all its digits.
        double exact = 0;
        try {
            exact = Held(text);
        } catch (const KelvaneError&) {
            continue;
        }
        char buffer[400];
        const auto written = ToChars(buffer, buffer + sizeof buffer, exact, std::chars_format::fixed, 60);
        std::string digits(buffer, written.ptr);
        digits.erase(digits.find_last_not_of('0') + 1);
        texts.push_back(digits);
    }
    int decided = 0, heldAsTyped = 0;
    for (const std::string& typed : texts) {
        double held = 0;
        try {
            held = Held(typed);
        } catch (const KelvaneError&) {
            continue;  // beyond the 6-byte real: no Start draws it
        }
        const auto angle = DrawnAngle(typed, held, 1);
        ASSERT_TRUE(angle) << typed;
        const std::optional<bool> quick = HeldAsTyped(typed, held);
        if (!quick) continue;
        ++decided;
        heldAsTyped += *quick;
        EXPECT_EQ(*quick, !angle->heldDiffers) << typed << " held as " << ExactNumber(held);
    }
    EXPECT_GT(decided, 5000);
    EXPECT_GT(heldAsTyped, 1000);
    EXPECT_LT(heldAsTyped, decided - 1000);
}

}  // namespace
}  // namespace kelvane
