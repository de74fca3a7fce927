// Random scenes, realistic and hostile, played on the panel as a user plays them: type the
// fields, leave x1, x2 and y1 by really moving the focus (Tab or a click), press Start.
// Every focus move gives at most one message; every Start the complete picture or exactly
// one message of a known kind; every pixel is one of the five colours. A Start without a
// message must have drawn the whole scene: the scene's fields written to the bit as a model
// of the scene computes them from the panel's texts (the rotated vertices last of all), and
// the figures' colours, from the figure table, on the pixels where the model puts them: the
// end pixels of every side drawn, the centre and arm ends of the cross when it fits, and the
// axis colour on each axis line that lies on the surface. Afterwards the default fields give
// the default picture byte for byte.
//
// The generator is seeded, so a failure is replayed with the seed and the scene's number it
// prints: KELVANE_SCENE_SEED=<seed> KELVANE_SCENE_ONLY=<number> panel_tests
// --gtest_filter='RandomScenes.*'. KELVANE_SCENES sets the number of scenes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/Figures.h"
#include "geometry/Mapping.h"
#include "geometry/Transforms.h"
#include "numerics/FieldValue.h"
#include "numerics/Float48.h"
#include "numerics/Rounding.h"
#include "panel/ControlPanel.h"
#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "support/Bits.h"
#include "support/PanelFixture.h"
#include "support/Pixels.h"
#include "words/SceneText.h"

#ifndef KELVANE_RANDOM_SCENES
#define KELVANE_RANDOM_SCENES 3000
#endif

namespace kelvane {
namespace {

// The editable fields in the panel's order; y2 follows from the others.
struct Field {
    const char* name;
    QLineEdit* TControl_Panel::*edit;
};
constexpr Field Fields[] = {
    {"A.x", &TControl_Panel::EditA1},     {"A.y", &TControl_Panel::EditA2}, {"B.x", &TControl_Panel::EditB1},
    {"B.y", &TControl_Panel::EditB2},     {"C.x", &TControl_Panel::EditC1}, {"C.y", &TControl_Panel::EditC2},
    {"x1", &TControl_Panel::EditX1},      {"x2", &TControl_Panel::EditX2},  {"y1", &TControl_Panel::EditY1},
    {"alpha", &TControl_Panel::EditAlfa}, {"S.x", &TControl_Panel::EditS1}, {"S.y", &TControl_Panel::EditS2},
};
constexpr std::size_t FieldCount = std::size(Fields);
enum FieldIndex { Ax, Ay, Bx, By, Cx, Cy, X1, X2, Y1, Alpha, Sx, Sy };

const std::array<QString, FieldCount> DefaultTexts = {"1", "1", "5", "2", "4", "0", "-1", "6", "-1", "60", "1", "2"};

struct Scene {
    std::array<QString, FieldCount> texts;
    std::array<bool, 3> leaveByTab;  // how the focus leaves x1, x2, y1: Tab, or a click into the next field
};

// ---- The generator --------------------------------------------------------------------
// Only the engine's raw 64-bit outputs are used (their sequence is fixed by the standard),
// so a seed gives the same scenes everywhere.

class Generator {
public:
    explicit Generator(std::uint64_t seed) : engine_(seed) {}

    Scene Next() {
        Scene scene;
        const double width = Width(), x1 = Edge(width), y1 = Edge(width);
        double x2 = x1 + width;
        switch (Below(10)) {
            case 0: x2 = x1; break;          // an empty x range
            case 1: x2 = x1 - width; break;  // reversed
            default: break;
        }
        if (!std::isfinite(x2)) x2 = x1;
        scene.texts[X1] = Number(x1);
        scene.texts[X2] = Number(x2);
        scene.texts[Y1] = Number(y1);
        for (int i : {Ax, Ay, Bx, By, Cx, Cy, Sx, Sy}) scene.texts[i] = Number(Point(i % 2 == 0 ? x1 : y1, width));
        scene.texts[Alpha] = Number(Angle());
        // Two scenes in three are a student's; the others have one to three hostile fields.
        if (Below(3) == 0) {
            for (std::uint64_t k = 1 + Below(3); k > 0; --k) scene.texts[Below(FieldCount)] = Hostile();
        }
        for (bool& byTab : scene.leaveByTab) byTab = Below(2) == 0;
        return scene;
    }

private:
    std::uint64_t Bits() { return engine_(); }
    std::uint64_t Below(std::uint64_t n) { return Bits() % n; }
    double Unit() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }  // [0, 1)
    double Signed() { return 2 * Unit() - 1; }                             // [-1, 1)
    double PowerOfTen(int from, int to) { return std::pow(10.0, from + static_cast<int>(Below(to - from + 1))); }

    // Window widths of every scale, from the classroom's to 1e-300 and 1e300.
    double Width() {
        switch (Below(4)) {
            case 0: return 1 + static_cast<double>(Below(20));
            case 1: return (0.5 + Unit()) * PowerOfTen(-300, 300);
            default: return (0.5 + Unit()) * PowerOfTen(-6, 6);
        }
    }
    // A window's left or bottom edge: around 0, or with 0 far off, up to and beyond the
    // 32-bit pixel limits (2^31 pixels are 2^31 / 500 window widths).
    double Edge(double width) {
        switch (Below(12)) {
            case 0: return Signed() * 2147483648.0 / 500 * (1 + 1e-3 * Signed()) * width;
            case 1: return Signed() * 1e9 * width;
            case 2: return Signed() * PowerOfTen(-300, 300);
            default: return -Unit() * width;
        }
    }
    // A vertex or the centre: mostly in or near the window, sometimes near the pixel limits,
    // far outside or anywhere.
    double Point(double origin, double width) {
        switch (Below(60)) {
            case 0: return origin + Signed() * 4.3e6 * width;
            case 1: return origin + Signed() * 1e12 * width;
            case 2: return Signed() * PowerOfTen(-300, 300);
            default: return origin + (1.4 * Unit() - 0.2) * width;
        }
    }
    double Angle() {
        switch (Below(8)) {
            case 0: return Signed() * PowerOfTen(3, 38);  // huge, up to the Float48 limit
            case 1: return Signed() * 1e39;               // beyond it
            default: return std::round(Signed() * 720 * 4) / 4;
        }
    }

    static QString Number(double value) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return QString::fromLatin1(buffer, end - buffer);
    }

    QString Hostile() {
        static const char* const texts[] = {
            "",
            " ",
            "     ",
            "1e400",
            "-1e4000",
            "1e-400",
            "-0",
            "0x10",
            "2,5",
            "1..5",
            "+",
            "-",
            ".",
            "e5",
            "1e",
            "1e+",
            " 7 ",
            "1.5x",
            "inf",
            "nan",
            "1e4932",
            "-1.18973149535723176502e4932",
            "4294967296",
            "1e-4950",
            "--1",
            "1 2",
            "0.000000000000000000000000000000001",
        };
        switch (Below(8)) {
            case 0: {  // a run of hundreds of digits, perhaps with a point
                QString digits(static_cast<qsizetype>(100 + Below(600)), QChar());
                for (QChar& c : digits) c = QChar(u'0' + static_cast<char16_t>(Below(10)));
                if (Below(2))
                    digits.insert(static_cast<qsizetype>(Below(static_cast<std::uint64_t>(digits.size()))), u'.');
                return digits;
            }
            case 1: {  // a control character: NUL, another C0 one or DEL
                const std::uint64_t pick = Below(34);
                const char16_t control = pick == 33 ? 0x7F : static_cast<char16_t>(pick % 32);
                return QStringLiteral("1") + QChar(control) + QStringLiteral("2");
            }
            case 2: {  // digits that are not ASCII: Arabic-Indic, Devanagari, fullwidth, mathematical
                static const char* const digits[] = {"\u0661\u0662", "\u0967",     "\uFF11\uFF12",
                                                     "3\uFF15",      "\U0001D7DC", "\u00B2"};
                return QString::fromUtf8(digits[Below(std::size(digits))]);
            }
            case 3:
                if (Below(8) == 0) return QString(32767, u'x');  // a pasted field of the longest length
                [[fallthrough]];
            default: return QString::fromUtf8(texts[Below(std::size(texts))]);
        }
    }

    std::mt19937_64 engine_;
};

// A field's text with everything unprintable written as \u{...}.
std::string Printable(const QString& text) {
    std::string out;
    for (char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u{%X}", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

std::string Describe(const Scene& scene) {
    std::string out;
    for (std::size_t i = 0; i < FieldCount; ++i)
        out += std::string(Fields[i].name) + " '" + Printable(scene.texts[i]) + "'  ";
    out += "leaving x1, x2, y1 by";
    for (bool byTab : scene.leaveByTab) out += byTab ? " Tab" : " click";
    return out;
}

// ---- What a message may be --------------------------------------------------------------

// The kind of a message, or "" for one the program never gives. An invalid-number message
// quotes at most 40 characters, none of them a control character.
std::string KindOf(const QString& message) {
    static const char* const known[] = {
        "Invalid floating point operation",
        "Floating point division by zero",
        "Floating point overflow",
        "The x axis would need more than 1000 ticks: its window is too wide",
        "The y axis would need more than 1000 ticks: its window is too wide",
        "The x axis lies too far from 0: its tick numbers leave the 32-bit range",
        "The y axis lies too far from 0: its tick numbers leave the 32-bit range",
    };
    for (const char* text : known)
        if (message == QLatin1String(text)) return text;
    const QString tail = QStringLiteral("' is not a valid number");
    if (!message.startsWith(u'\'') || !message.endsWith(tail)) return "";
    const QList<uint> quoted = message.mid(1, message.size() - 1 - tail.size()).toUcs4();
    if (quoted.size() > 40) return "";
    for (uint c : quoted)
        if (QChar::category(c) == QChar::Other_Control) return "";
    return "'...' is not a valid number";
}

// A message's second line names its place, not only the step it came in ("While ...").
testing::AssertionResult SaysWhere(const TErrorReport& report) {
    if (!report.detail.isEmpty() && !report.detail.startsWith(QLatin1String("While ")))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the message '" << Printable(report.message) << "' has the second line '"
                                       << Printable(report.detail) << "'";
}

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// ---- The model of a complete Start ------------------------------------------------------
// What the Start stores and where its figures fall, worked out from the fields' texts with
// the numeric core and the plane transforms, which have their own tests to the bit. It is
// asked only after a Start without a message, so none of its steps fails.

// What a Start must leave of the panel's texts, worked out with the product's own reading,
// mapping, angle conversion and transforms: not an independent model of the arithmetic (the
// unit tests of each have their own), but of what the whole Start played through the panel
// must show and keep.
struct SceneModel {
    THPoint a, b, c, s;
    double x1, x2, y1, y2;
    TMapping mapping;
    THPoint ra, rb, rc;

    TPixelPoint PixelOf(THPoint p) const { return {PixelColumn(mapping, p.x), PixelRow(mapping, p.y)}; }
};

SceneModel ModelOf(const TControl_Panel& panel) {
    const auto text = [](const QLineEdit* field) { return FieldValue(field->text().toStdString()); };
    const auto value = [&](const QLineEdit* field) { return ToDouble(text(field)); };
    SceneModel m;
    m.a = {value(panel.EditA1), value(panel.EditA2), 1};
    m.b = {value(panel.EditB1), value(panel.EditB2), 1};
    m.c = {value(panel.EditC1), value(panel.EditC2), 1};
    m.x1 = value(panel.EditX1);
    m.x2 = value(panel.EditX2);
    m.y1 = value(panel.EditY1);
    m.y2 = value(panel.EditY2);
    SetWindowMapping(m.mapping, SurfaceWidth, SurfaceHeight, m.x1, m.x2, m.y1, m.y2);
    const double radians = ToDouble(RadiansOf(ToFloat48(text(panel.EditAlfa))).Value());
    m.s = {value(panel.EditS1), value(panel.EditS2), 0};
    TMatrix3 rotation;
    RotationAboutPoint(m.s, radians, rotation);
    TransformTriangle(m.a, m.b, m.c, rotation, m.ra, m.rb, m.rc);
    return m;
}

bool Inside(TPixelPoint p) { return OnSurface(p, SurfaceWidth, SurfaceHeight); }

test::Rgb ColorOf(TFigureKind figure) {
    const TColor color = FigureOf(figure).color;
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

// The picture's mapping and pen, set to what no Start leaves, so that one it did not set shows.
void Poison(TDraw2D& draw) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    draw.Picture.ScaleX = draw.Picture.ScaleY = draw.Picture.OffsetX = draw.Picture.OffsetY = nan;
    draw.Picture.Canvas().Pen.Width = 7;
}

// After a Start without a message: everything it writes holds the model's values, and the
// figures stand where the model puts them. The purple triangle is drawn last, so the end
// pixels of each side that lies on the surface are purple; the teal triangle's are teal or
// covered (by the blue cross or the purple triangle); the cross's centre and arm ends, when it
// fits, are blue or purple. An axis line drawn on the surface keeps the axis colour on some of
// its pixels: the figures and the other axis's label boxes cover only a part of it.
testing::AssertionResult DrewTheWholeScene(const TControl_Panel& panel, TDraw2D& draw, const QImage& picture) {
    const SceneModel m = ModelOf(panel);
    auto failure = testing::AssertionFailure();
    bool failed = false;
    const auto same = [&](const char* name, double actual, double expected) {
        if (test::SameBits(actual, expected)) return;
        failed = true;
        failure << name << " is " << test::Hex(actual) << ", expected " << test::Hex(expected) << "; ";
    };
    const auto samePoint = [&](const char* name, THPoint actual, THPoint expected) {
        same((std::string(name) + ".x").c_str(), actual.x, expected.x);
        same((std::string(name) + ".y").c_str(), actual.y, expected.y);
        same((std::string(name) + ".w").c_str(), actual.w, expected.w);
    };
    samePoint("TriA", draw.Scene.a, m.a);
    samePoint("TriB", draw.Scene.b, m.b);
    samePoint("TriC", draw.Scene.c, m.c);
    same("X1", draw.Scene.x1, m.x1);
    same("X2", draw.Scene.x2, m.x2);
    same("Y1", draw.Scene.y1, m.y1);
    same("Y2", draw.Scene.y2, m.y2);
    same("ScaleX", draw.Picture.ScaleX, m.mapping.scaleX);
    same("ScaleY", draw.Picture.ScaleY, m.mapping.scaleY);
    same("OffsetX", draw.Picture.OffsetX, m.mapping.offsetX);
    same("OffsetY", draw.Picture.OffsetY, m.mapping.offsetY);
    samePoint("RotA", draw.Scene.rotA, m.ra);
    samePoint("RotB", draw.Scene.rotB, m.rb);
    samePoint("RotC", draw.Scene.rotC, m.rc);
    if (draw.Picture.Canvas().Pen.Width != 2) {
        failed = true;
        failure << "the pen width is " << draw.Picture.Canvas().Pen.Width << ", not 2; ";
    }
    if (failed) return failure;

    const auto expectAt = [&](const char* what, TPixelPoint p, std::initializer_list<test::Rgb> colors) {
        const test::Rgb pixel = test::PixelAt(picture, p.x, p.y);
        if (std::find(colors.begin(), colors.end(), pixel) != colors.end()) return;
        failed = true;
        failure << what << " at " << test::Pixel{p.x, p.y} << " is " << pixel << "; ";
    };
    const test::Rgb teal = ColorOf(TFigureKind::Triangle), blue = ColorOf(TFigureKind::Centre);
    const test::Rgb purple = ColorOf(TFigureKind::RotatedTriangle), red = ColorOf(TFigureKind::XAxis);
    const auto triangle = [&](const char* what, THPoint a, THPoint b, THPoint c,
                              std::initializer_list<test::Rgb> colors) {
        // A vertex is an end of the sides to both its neighbours: drawn when either lies on
        // the surface with it.
        const TPixelPoint vertices[] = {m.PixelOf(a), m.PixelOf(b), m.PixelOf(c)};
        for (int i = 0; i < 3; ++i) {
            const bool drawn = Inside(vertices[i]) && (Inside(vertices[(i + 1) % 3]) || Inside(vertices[(i + 2) % 3]));
            if (drawn) expectAt(what, vertices[i], colors);
        }
    };
    triangle("the triangle's vertex", m.a, m.b, m.c, {teal, blue, purple});
    const TPixelPoint s = m.PixelOf(m.s);
    if (CrossFits(s, CrossArm, SurfaceWidth, SurfaceHeight)) {
        for (const TPixelPoint p : {s, TPixelPoint{s.x - CrossArm, s.y}, TPixelPoint{s.x + CrossArm, s.y},
                                    TPixelPoint{s.x, s.y - CrossArm}, TPixelPoint{s.x, s.y + CrossArm}})
            expectAt("the cross", p, {blue, purple});
    }
    triangle("the rotated triangle's vertex", m.ra, m.rb, m.rc, {purple});
    // The axis lines: the row of y = 0 (x axis) and the column of x = 0 (y axis).
    const TPixelPoint origin = m.PixelOf({0, 0, 1});
    const auto axisLine = [&](const char* what, bool horizontal, std::int32_t line) {
        if (!OnSurface(horizontal ? TPixelPoint{0, line} : TPixelPoint{line, 0}, SurfaceWidth, SurfaceHeight)) return;
        for (std::int32_t i = 0; i < (horizontal ? SurfaceWidth : SurfaceHeight); ++i) {
            const TPixelPoint p = horizontal ? TPixelPoint{i, line} : TPixelPoint{line, i};
            if (test::PixelAt(picture, p.x, p.y) == red) return;
        }
        failed = true;
        failure << what << " on " << (horizontal ? "row " : "column ") << line << " shows nowhere; ";
    };
    axisLine("the x axis", true, origin.y);
    axisLine("the y axis", false, origin.x);
    if (failed) return failure;
    return testing::AssertionSuccess();
}

// ---- Playing ---------------------------------------------------------------------------

// Qt warns once per font family that it cannot shape a complex script (the non-ASCII
// digits); that says nothing about the program, so it is kept out of the test's output.
QtMessageHandler previousHandler = nullptr;
void DropShapingWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("OpenType support missing for"))) return;
    previousHandler(type, context, message);
}

class RandomScenes : public testing::Test, protected test::PanelFixture {
protected:
    void SetUp() override {
        previousHandler = qInstallMessageHandler(DropShapingWarnings);
        StartPanel();
    }
    void TearDown() override {
        EXPECT_TRUE(endings.empty()) << "a scene ended the process";
        StopPanel();
        qInstallMessageHandler(previousHandler);
    }

    QLineEdit* Edit(std::size_t i) const { return panel.get()->*Fields[i].edit; }
    static QImage Picture() { return Surface(); }

    // A click as a user makes it, then the events that follow it (a user is slower than
    // the program, so everything queued has run before the next action).
    static void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }

    // Plays the scene; returns the Start's outcome ("complete" or the message's kind) and
    // adds how long the Start took.
    std::string Play(const Scene& scene, std::chrono::nanoseconds& startTime) {
        for (std::size_t i = 0; i < FieldCount; ++i) Edit(i)->setText(scene.texts[i]);
        Click(panel->EditX1);
        EXPECT_TRUE(panel->EditX1->hasFocus());
        QLineEdit* const coupled[] = {panel->EditX1, panel->EditX2, panel->EditY1};
        QLineEdit* const next[] = {panel->EditX2, panel->EditY1, panel->EditAlfa};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto before = messages.size();
            if (scene.leaveByTab[i]) {
                QTest::keyClick(coupled[i], Qt::Key_Tab);
                QApplication::processEvents();
            } else {
                Click(next[i]);
            }
            EXPECT_TRUE(next[i]->hasFocus()) << "leaving " << Fields[X1 + i].name;
            EXPECT_LE(messages.size() - before, 1u) << "leaving " << Fields[X1 + i].name;
            for (auto m = before; m < messages.size(); ++m) {
                const std::string kind = KindOf(messages[m]);
                EXPECT_NE(kind, "") << "unknown message '" << Printable(messages[m]) << "'";
                EXPECT_TRUE(SaysWhere(reports[m])) << "leaving " << Fields[X1 + i].name;
                ++couplingOutcomes[kind];
            }
        }

        const auto before = messages.size();
        Poison(*Draw2D);
        const auto started = std::chrono::steady_clock::now();
        Click(panel->Start_Button);
        startTime = std::chrono::steady_clock::now() - started;
        EXPECT_LE(messages.size() - before, 1u) << "the Start gave more than one message";
        const QImage picture = Surface();
        EXPECT_TRUE(test::EveryPixelIsOneOf(
            picture, {test::WhiteRgb, test::RedRgb, test::TealRgb, test::BlueRgb, test::PurpleRgb}));
        // The scene's words are made from any record a Start leaves.
        EXPECT_NO_THROW(NumbersText(Draw2D->Scene));
        EXPECT_NO_THROW(SceneDescription(Draw2D->Scene));
        if (messages.size() == before) {
            EXPECT_TRUE(DrewTheWholeScene(*panel, *Draw2D, picture)) << "a Start without a message";
            return "complete";
        }
        EXPECT_TRUE(SaysWhere(reports.back()));
        const std::string kind = KindOf(messages.back());
        EXPECT_NE(kind, "") << "unknown message '" << Printable(messages.back()) << "'";
        return kind;
    }

    std::map<std::string, int> couplingOutcomes;
};

TEST_F(RandomScenes, EndInTheWholePictureOrOneMessageAndLeaveTheDefaultSceneIntact) {
    const std::uint64_t seed = FromEnvironment("KELVANE_SCENE_SEED", 20240917);
    const std::uint64_t count = FromEnvironment("KELVANE_SCENES", KELVANE_RANDOM_SCENES);
    const std::uint64_t only = FromEnvironment("KELVANE_SCENE_ONLY", UINT64_MAX);

    Scene defaults;
    defaults.texts = DefaultTexts;
    defaults.leaveByTab = {true, true, true};
    std::chrono::nanoseconds startTime{};
    ASSERT_EQ(Play(defaults, startTime), "complete");
    const QImage defaultPicture = Picture();

    Generator generator(seed);
    std::map<std::string, int> outcomes;
    std::vector<std::chrono::nanoseconds> startTimes;
    std::chrono::nanoseconds slowest{};
    std::uint64_t slowestScene = 0, played = 0;
    for (std::uint64_t n = 0; n < count && n <= only; ++n) {
        const Scene scene = generator.Next();
        if (only != UINT64_MAX && n != only) continue;
        ++outcomes[Play(scene, startTime)];
        ++played;
        startTimes.push_back(startTime);
        if (startTime > slowest) slowest = startTime, slowestScene = n;
        if (HasFailure()) {
            ADD_FAILURE() << "scene " << n << " of seed " << seed << ": " << Describe(scene);
            return;
        }
    }

    EXPECT_EQ(Play(defaults, startTime), "complete");
    EXPECT_EQ(panel->EditY2->text(), QStringLiteral("6.00"));
    EXPECT_TRUE(test::SamePicture(Picture(), defaultPicture))
        << "the default scene drew another picture after the random ones";

    std::printf("%llu random scenes (seed %llu); Start outcomes:\n", static_cast<unsigned long long>(played),
                static_cast<unsigned long long>(seed));
    for (const auto& [kind, times] : outcomes) std::printf("  %6d  %s\n", times, kind.c_str());
    std::printf("messages on leaving x1, x2, y1:\n");
    for (const auto& [kind, times] : couplingOutcomes) std::printf("  %6d  %s\n", times, kind.c_str());
    // The Start's click with the repaint that follows it, on a machine shared with others.
    const auto milliseconds = [](std::chrono::nanoseconds t) {
        return std::chrono::duration<double, std::milli>(t).count();
    };
    std::sort(startTimes.begin(), startTimes.end());
    if (!startTimes.empty())
        std::printf("Start: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms (scene %llu)\n",
                    milliseconds(startTimes[startTimes.size() / 2]),
                    milliseconds(startTimes[startTimes.size() * 99 / 100]), milliseconds(slowest),
                    static_cast<unsigned long long>(slowestScene));
}

}  // namespace
}  // namespace kelvane
