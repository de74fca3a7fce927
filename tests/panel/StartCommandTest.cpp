// The Start command: the whole picture from the panel's fields, and what a failure leaves.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "panel/ControlPanel.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "support/Bits.h"
#include "support/PanelFixture.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

using test::BlueRgb;
using test::HasExactlyPixels;
using test::Pixel;
using test::PixelAt;
using test::PixelsOf;
using test::PurpleRgb;
using test::RedRgb;
using test::SameBits;
using test::SamePicture;
using test::TealRgb;
using test::WhiteRgb;

// The rotated vertices as the arithmetic defines them, written out from the formulas rather
// than through the matrix functions: the angle (degrees * pi) * (1/180) held as a Float48; c
// and s its cosine and sine, each correctly rounded to extended and then rounded to a double;
// row 2 of T(-S) R T(S) is ((-S.x c + -S.y (-s)) + S.x, (-S.x s + -S.y c) + S.y); and every
// element a sum from 0 in which each product and each addition is formed in extended
// precision and the running sum is rounded to a double after every term.
double Sum(std::initializer_list<std::pair<double, double>> terms) {
    double sum = 0.0;
    for (const auto& [a, b] : terms) sum = static_cast<double>(Extended(sum) + Extended(a) * Extended(b));
    return sum;
}

THPoint RotatedAbout(THPoint p, THPoint s, double degrees) {
    const double angle = ToDouble(ToFloat48(ToFloat48(degrees).Value() * Pi * OneOver180).Value());
    Extended sine, cosine;
    SinCos(angle, sine, cosine);
    const double c = static_cast<double>(cosine), sn = static_cast<double>(sine);
    // Rotation about S: T(-S) R has row 2 (-S.x c + -S.y (-s) + 0, -S.x s + -S.y c + 0, 1);
    // times T(S) adds S in the last term (with 0 products between).
    const double u20 = Sum({{-s.x, c}, {-s.y, -sn}, {1, 0}}), u21 = Sum({{-s.x, sn}, {-s.y, c}, {1, 0}});
    const double m20 = Sum({{u20, 1}, {u21, 0}, {1, s.x}}), m21 = Sum({{u20, 0}, {u21, 1}, {1, s.y}});
    return {Sum({{p.x, c}, {p.y, -sn}, {p.w, m20}}), Sum({{p.x, sn}, {p.y, c}, {p.w, m21}}),
            Sum({{p.x, 0}, {p.y, 0}, {p.w, 1}})};
}

// A fresh panel, not shown: Start is pressed through the button's click, no focus moves.
class StartCommand : public testing::Test, protected test::PanelFixture {
protected:
    void SetUp() override { StartPanel(false); }
    void TearDown() override {
        EXPECT_TRUE(endings.empty()) << "nothing here ends the process";
        StopPanel();
    }

    void PressStart() { panel->Start_Button->click(); }
    static QImage Picture() { return Surface(); }

    // The raster figures of a scene drawn on a fresh white surface in the command's order:
    // what the command's picture must show in these colours. The lines are walked by the
    // rule written out here, an independent model, not by the rasteriser under test: from
    // the left end (a vertical line from its first), one pixel per step of the major axis,
    // the minor axis moving where the decision value, from 2b - a, is above 0.
    static QImage RasterReference(TPixelPoint a, TPixelPoint b, TPixelPoint c, TPixelPoint s, TPixelPoint ra,
                                  TPixelPoint rb, TPixelPoint rc) {
        QImage reference(500, 500, QImage::Format_RGB32);
        reference.fill(Qt::white);
        const auto line = [&](TPixelPoint p, TPixelPoint q, QColor colour) {
            if (q.x < p.x) std::swap(p, q);
            const int dx = q.x - p.x, dy = q.y - p.y, down = dy < 0 ? -1 : 1, ady = dy < 0 ? -dy : dy;
            const bool steep = ady > dx;
            const int major = steep ? ady : dx, minor = steep ? dx : ady;
            int x = p.x, y = p.y, e = 2 * minor - major;
            for (int k = 0; k <= major; ++k) {
                reference.setPixelColor(x, y, colour);
                (steep ? y : x) += steep ? down : 1;
                if (e > 0) {
                    (steep ? x : y) += steep ? 1 : down;
                    e += 2 * (minor - major);
                } else {
                    e += 2 * minor;
                }
            }
        };
        const auto triangle = [&](TPixelPoint p, TPixelPoint q, TPixelPoint r, QColor colour) {
            line(p, q, colour);
            line(q, r, colour);
            line(r, p, colour);
        };
        triangle(a, b, c, QColor(0, 160, 160));
        line({s.x - 5, s.y}, {s.x + 5, s.y}, QColor(0, 0, 200));
        line({s.x, s.y - 5}, {s.x, s.y + 5}, QColor(0, 0, 200));
        triangle(ra, rb, rc, QColor(160, 0, 160));
        return reference;
    }
};

TEST_F(StartCommand, DefaultScene) {
    PressStart();
    EXPECT_TRUE(messages.empty()) << Messages();

    // The rotated vertices, about (1, 2) by 60 degrees held as a Float48 in radians, to the bit:
    // as the arithmetic gives them, and as the teacher's guide's worked example writes them (to
    // three decimals (1.866, 1.500), (3.000, 5.464), (4.232, 3.598)).
    const THPoint a{1, 1, 1}, b{5, 2, 1}, c{4, 0, 1}, s{1, 2, 1};
    const THPoint expected[] = {RotatedAbout(a, s, 60), RotatedAbout(b, s, 60), RotatedAbout(c, s, 60)};
    const THPoint worked[] = {{1.866025403784797, 1.5000000000006204, 1},
                              {2.9999999999975184, 5.464101615139187, 1},
                              {4.2320508075677328, 3.5980762113556315, 1}};
    const THPoint rotated[] = {Draw2D->Scene.rotA, Draw2D->Scene.rotB, Draw2D->Scene.rotC};
    for (int i = 0; i < 3; ++i) {
        for (const THPoint& e : {expected[i], worked[i]}) {
            EXPECT_TRUE(SameBits(rotated[i].x, e.x)) << "vertex " << i << " x";
            EXPECT_TRUE(SameBits(rotated[i].y, e.y)) << "vertex " << i << " y";
            EXPECT_TRUE(SameBits(rotated[i].w, e.w)) << "vertex " << i << " w";
        }
    }

    // Teal triangle, blue cross at S = (1, 2), purple triangle over both.
    const QImage picture = Picture();
    const QImage reference =
        RasterReference({143, 357}, {429, 286}, {357, 429}, {143, 286}, {205, 321}, {286, 38}, {374, 172});
    for (const test::Rgb color : {TealRgb, BlueRgb, PurpleRgb})
        EXPECT_TRUE(HasExactlyPixels(picture, color, PixelsOf(reference, color)));

    // Red axes beneath: the x axis on row 429, the y axis on column 71, where no figure covers them.
    for (int x : {1, 100, 300, 499}) EXPECT_EQ(PixelAt(picture, x, 429), RedRgb) << x;
    for (int y : {1, 100, 400, 499}) EXPECT_EQ(PixelAt(picture, 71, y), RedRgb) << y;

    // The scene stays in the drawing window's record, the pen as the Start left it.
    EXPECT_EQ(Draw2D->Scene.c.x, 4.0);
    EXPECT_EQ(Draw2D->Scene.y2, 6.0);
    EXPECT_EQ(Draw2D->Picture.Canvas().Pen.Width, 2);
}

TEST_F(StartCommand, PressedTwiceGivesTheSamePicture) {
    PressStart();
    const QImage first = Picture();
    PressStart();
    EXPECT_TRUE(SamePicture(Picture(), first));
    panel->EditY2->setText("6.00");
    PressStart();
    EXPECT_TRUE(SamePicture(Picture(), first));
}

TEST_F(StartCommand, AngleZeroHidesTheTealOutline) {
    panel->EditAlfa->setText("0");
    PressStart();
    const QImage picture = Picture();
    EXPECT_TRUE(PixelsOf(picture, TealRgb).empty());
    const QImage reference =
        RasterReference({143, 357}, {429, 286}, {357, 429}, {143, 286}, {143, 357}, {429, 286}, {357, 429});
    EXPECT_TRUE(HasExactlyPixels(picture, PurpleRgb, PixelsOf(reference, PurpleRgb)));
}

TEST_F(StartCommand, CrossOffTheSurfaceStillRotatesAboutS) {
    panel->EditS1->setText("-1");  // S maps to column 0: the cross does not fit
    PressStart();
    const QImage picture = Picture();
    EXPECT_TRUE(PixelsOf(picture, BlueRgb).empty());
    EXPECT_FALSE(PixelsOf(picture, PurpleRgb).empty());
    const THPoint expected = RotatedAbout({1, 1, 1}, {-1, 2, 1}, 60);
    EXPECT_TRUE(SameBits(Draw2D->Scene.rotA.x, expected.x));
    EXPECT_TRUE(SameBits(Draw2D->Scene.rotA.y, expected.y));
}

// What a failed Start leaves on the surface.
enum class Leaves { WhiteSurface, OnlyTheXAxisLine, AxesWithoutFigures };

struct FailureCase {
    const char* name;
    const char* field;  // objectName of the field to change
    const char* text;
    const char* field2;  // a second field, or nullptr
    const char* text2;
    std::string message;
    Leaves leaves;
};

// clang-format off
const FailureCase FailureCases[] = {
    {"empty_x_range",      "EditX1",   "3",      "EditX2", "3",     "Floating point division by zero",  Leaves::WhiteSurface},
    {"vertex_beyond_double","EditB2",  "1e400",  nullptr,  nullptr, "Floating point overflow",          Leaves::WhiteSurface},
    {"window_beyond_double","EditY1",  "-1e400", nullptr,  nullptr, "Floating point overflow",          Leaves::WhiteSurface},
    {"centre_beyond_double","EditS2",  "1e400",  nullptr,  nullptr, "Floating point overflow",          Leaves::WhiteSurface},
    {"angle_beyond_float48","EditAlfa","1e39",   nullptr,  nullptr, "Floating point overflow",          Leaves::WhiteSurface},
    {"invalid_vertex_text","EditC1",   "4x",     nullptr,  nullptr, "'4x' is not a valid number",       Leaves::WhiteSurface},
    {"empty_angle_field",  "EditAlfa", "",       nullptr,  nullptr, "'' is not a valid number",         Leaves::WhiteSurface},
    {"reversed_x_range",   "EditX1",   "6",      "EditX2", "-1",    "Floating point division by zero",  Leaves::OnlyTheXAxisLine},
    {"x_window_far_out",   "EditX1",   "1e12",   "EditX2", "1.00000000001e12",
                           "The x axis lies too far from 0: its tick numbers leave the 32-bit range",      Leaves::OnlyTheXAxisLine},
    {"vertex_far_outside", "EditA1",   "1e9",    nullptr,  nullptr, "Invalid floating point operation", Leaves::AxesWithoutFigures},
};
// clang-format on

class StartFailure : public StartCommand, public testing::WithParamInterface<FailureCase> {};

TEST_P(StartFailure, IsReportedLeavesThePictureSoFarAndTheNextStartDraws) {
    PressStart();
    const QImage normal = Picture();

    const FailureCase& c = GetParam();
    // The fields the row changes, with their texts before, to be put back at the end.
    const std::pair<QLineEdit*, const char*> changes[] = {
        {panel->findChild<QLineEdit*>(c.field), c.text},
        {c.field2 ? panel->findChild<QLineEdit*>(c.field2) : nullptr, c.text2}};
    std::vector<std::pair<QLineEdit*, QString>> before;
    for (const auto& [field, text] : changes) {
        if (!field) continue;
        before.emplace_back(field, field->text());
        field->setText(QString::fromUtf8(text));
    }
    PressStart();
    ASSERT_EQ(messages, QStringList{QString::fromStdString(c.message)});

    const QImage picture = Picture();
    const bool hasRed = !PixelsOf(picture, RedRgb).empty();
    const bool hasFigures = !PixelsOf(picture, TealRgb).empty() || !PixelsOf(picture, BlueRgb).empty() ||
                            !PixelsOf(picture, PurpleRgb).empty();
    switch (c.leaves) {
        case Leaves::WhiteSurface: EXPECT_EQ(PixelsOf(picture, WhiteRgb).size(), 500u * 500u); break;
        case Leaves::OnlyTheXAxisLine: {
            std::vector<Pixel> line;
            for (int x = 0; x < 500; ++x) line.push_back({x, 429});
            EXPECT_TRUE(HasExactlyPixels(picture, RedRgb, line));
            EXPECT_FALSE(hasFigures);
            break;
        }
        case Leaves::AxesWithoutFigures:
            EXPECT_TRUE(hasRed);
            EXPECT_FALSE(hasFigures);
            break;
    }

    // Back to the fields as they were: the next Start draws the normal picture.
    for (const auto& [field, text] : before) field->setText(text);
    PressStart();
    EXPECT_EQ(messages.size(), 1) << Messages();
    EXPECT_TRUE(SamePicture(Picture(), normal));
}

INSTANTIATE_TEST_SUITE_P(StartCommand, StartFailure, testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
