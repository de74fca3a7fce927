// The Numbers window's text in its two views, the copied text and the HTML tables: the
// reading rule by default, the full digits on demand, the matrix both ways.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Scenes.h"
#include "words/SceneText.h"

namespace kelvane {
namespace {

using test::DefaultScene;
using test::Record;
using test::TSceneInput;

// A quarter turn: cos α and A′ y are rounding noise of the 6-byte angle.
const TSceneInput QuarterTurn{{2, 1}, {6, 1}, {4, 4}, -1, 6, -1, 6, 90, {4, 2}};

// The reading view writes the noise of the 6-byte angle as 0 and marks it; the full view keeps
// every digit.
TEST(NumbersText, QuarterTurnReadsAsZeroAndOneInFullDigitsOnDemand) {
    const TSceneRecord scene = Record(QuarterTurn);
    const std::string reading = NumbersText(scene);
    EXPECT_EQ(reading.find("e-1"), std::string::npos) << reading;
    for (const char* line :
         {"  A\u2032:  x \u2248 5,  y \u2248 0;  pixel column 429, row 429\n", "cos \u03B1 \u2248 0, sin \u03B1 = 1\n",
          "Angle: \u03B1 = 90\u00B0 \u2248 1.5708 rad\n", "  ScaleX \u2248 71.4286, OffsetX \u2248 71.4286\n",
          "  A:   x = 2,  y = 1;  pixel column 214, row 357\n", "\n\u2248 marks a value rounded for reading"})
        EXPECT_NE(reading.find(line), std::string::npos) << line << " in\n" << reading;

    const std::string full = NumbersText(scene, TNumbersView::FullDigits);
    for (const char* line :
         {"The numbers of the last Start, in full digits\n", "cos \u03B1 = 7.443547480486623e-13, sin \u03B1 = 1\n",
          "  A\u2032:  x = 4.999999999998511,   y = -7.442935157087049e-13;  pixel column 429, row 429\n",
          "Angle: \u03B1 = 90\u00B0 = 1.5707963267941523 rad\n"})
        EXPECT_NE(full.find(line), std::string::npos) << line << " in\n" << full;
    EXPECT_EQ(full.find("\u2248"), std::string::npos) << full;
    // The report is the same in both.
    EXPECT_EQ(reading.substr(reading.find("What the picture shows:")),
              full.substr(full.find("What the picture shows:")));
}

// The matrix as computed and its transpose, each under its convention, every row labelled
// ("row 1: cos α 0, sin α 1, 0") so that a line read alone says what each entry is, columns
// aligned on the decimal point.
TEST(NumbersText, MatrixBothWays) {
    const std::string reading = NumbersText(Record(QuarterTurn));
    EXPECT_NE(reading.find("As computed, points as row vectors: P\u2032 = P \u00B7 M, T(S) in the third row\n"
                           "  M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), R(\u03B1) rows (cos \u03B1, sin \u03B1), "
                           "(\u2212sin \u03B1, cos \u03B1):\n"
                           "  M \u2248\n"
                           "   row 1:    cos \u03B1  0,    sin \u03B1  1,  0\n"
                           "   row 2:   \u2212sin \u03B1 -1,    cos \u03B1  0,  0\n"
                           "   row 3:  shift x  6,  shift y -2,  1\n"
                           "As school books write it, points as column vectors: P\u2032 = M\u1D40 \u00B7 P, the "
                           "transpose, T(S) in the third column\n"
                           "  M\u1D40 = T(S)\u00B7R(\u03B1)\u00B7T(\u2212S), R(\u03B1) rows (cos \u03B1, \u2212sin "
                           "\u03B1), (sin \u03B1, cos \u03B1):\n"
                           "  M\u1D40 \u2248\n"
                           "   row 1:  cos \u03B1 0,  \u2212sin \u03B1 -1,  shift x  6\n"
                           "   row 2:  sin \u03B1 1,   cos \u03B1  0,  shift y -2\n"
                           "   row 3:        0,          0,           1\n"),
              std::string::npos)
        << reading;
    const std::string full = NumbersText(Record(QuarterTurn), TNumbersView::FullDigits);
    EXPECT_NE(
        full.find("  M\u1D40 =\n"
                  "   row 1:  cos \u03B1 7.443547480486623e-13,  \u2212sin \u03B1 -1,                      shift x  "
                  "5.999999999997023\n"
                  "   row 2:  sin \u03B1 1,                       cos \u03B1  7.443547480486623e-13,  shift y "
                  "-2.0000000000014886\n"
                  "   row 3:        0,                              0,                               1\n"),
        std::string::npos)
        << full;
}

// The copied text: the reading view whole, then the numbers again in full digits, with the
// hyphen-minus as its one minus sign where the Numbers window writes U+2212 in a label; the
// columns stay where they are, since both signs are one character wide.
TEST(NumbersText, CopiedTextHoldsTheRoundedTableThenTheExactValuesWithOneMinus) {
    const auto oneMinus = [](std::string text) {
        for (std::size_t at = text.find("\u2212"); at != std::string::npos; at = text.find("\u2212"))
            text.replace(at, 3, "-");
        return text;
    };
    const TSceneRecord scene = Record(QuarterTurn);
    const std::string copied = CopiedNumbersText(scene);
    EXPECT_EQ(copied.find("\u2212"), std::string::npos) << copied;
    const std::string reading = oneMinus(NumbersText(scene));
    ASSERT_EQ(copied.substr(0, reading.size()), reading);
    EXPECT_NE(reading.find("   row 2:   -sin \u03B1 -1,    cos \u03B1  0,  0\n"), std::string::npos) << reading;
    const std::string full = oneMinus(NumbersText(scene, TNumbersView::FullDigits));
    const std::string exact = full.substr(full.find('\n'), full.find("\nWhat the picture shows:") - full.find('\n'));
    EXPECT_EQ(copied.substr(reading.size()), "\n\nThe same numbers in full digits" + exact);
    EXPECT_EQ(CopiedNumbersText(TSceneRecord{}), NumbersText(TSceneRecord{}));
}

// The HTML as a spreadsheet's import reads it: paragraphs, and tables of rows of cells, each
// cell with its tag, its attributes and its text. Our HTML has no nesting and no entities but
// the four it escapes.
struct THtmlCell {
    std::string tag, text;
    std::map<std::string, std::string> attributes;
};
using THtmlTable = std::vector<std::vector<THtmlCell>>;
struct THtml {
    std::vector<std::string> blocks;  // each paragraph's text, and "<table>" where a table stands
    std::vector<THtmlTable> tables;
    std::vector<std::string> captions;  // the paragraph just before each table
};

THtml ReadHtml(const std::string& html) {
    THtml read;
    const std::regex block(R"(<p>([^<]*)</p>|<table[^>]*>(.*?)</table>)");
    const std::regex row(R"(<tr>(.*?)</tr>)");
    const std::regex cell(R"(<(td|th)([^>]*)>([^<]*)</(?:td|th)>)");
    const std::regex attribute(R"(([a-z]+)="([^"]*)\")");
    const std::string flat = std::regex_replace(html, std::regex("\n"), "");
    for (std::sregex_iterator b(flat.begin(), flat.end(), block), end; b != end; ++b) {
        if ((*b)[1].matched) {
            read.blocks.push_back((*b)[1]);
            continue;
        }
        read.captions.push_back(read.blocks.empty() ? "" : read.blocks.back());
        read.blocks.push_back("<table>");
        THtmlTable& table = read.tables.emplace_back();
        const std::string rows = (*b)[2];
        for (std::sregex_iterator r(rows.begin(), rows.end(), row); r != end; ++r) {
            auto& cells = table.emplace_back();
            const std::string inside = (*r)[1];
            for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != end; ++c) {
                THtmlCell& parsed = cells.emplace_back();
                parsed.tag = (*c)[1];
                parsed.text = (*c)[3];
                const std::string attributes = (*c)[2];
                for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end; ++a)
                    parsed.attributes[(*a)[1]] = (*a)[2];
            }
        }
    }
    return read;
}

// A row's cells as "text" for a label or a mark, "text=value;format" for a number.
std::vector<std::string> RowOf(const std::vector<THtmlCell>& cells) {
    std::vector<std::string> row;
    for (const THtmlCell& cell : cells) {
        std::string text = cell.text;
        if (cell.attributes.count("sdval"))
            text += "=" + cell.attributes.at("sdval") + ";" + cell.attributes.at("sdnum").substr(7);
        row.push_back(text);
    }
    return row;
}

// For a word processor and a spreadsheet: every table a plain grid of cells of one width (no
// caption, no spans), each with its caption in the paragraph before it; the points by the
// reading rule with each mark in a cell of its own, M and its transpose as 3 x 3 blocks of
// numbers, then the points and M in full digits; every number's cell with its value and its
// format in en-US (sdval, sdnum "1033;0;FORMAT"), of the same digits, at most 15 significant.
TEST(NumbersHtml, PlainGridsOfNumberCellsWithTheirCaptionsBefore) {
    EXPECT_EQ(NumbersHtml(TSceneRecord{}), "");
    const std::string html = NumbersHtml(Record(QuarterTurn));
    for (const char* absent : {"<caption", "colspan", "rowspan", "\u2212"})
        EXPECT_EQ(html.find(absent), std::string::npos) << absent << " in " << html;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    const THtml read = ReadHtml(html);
    ASSERT_EQ(read.tables.size(), 5u) << html;
    EXPECT_EQ(read.captions, (std::vector<std::string>{"The points of the last Start",
                                                       "M = T(-S)\u00B7R(\u03B1)\u00B7T(S), for row vectors: P\u2032 = "
                                                       "P \u00B7 M, each entry \u2248, rounded for reading",
                                                       "M\u1D40 = T(S)\u00B7R(\u03B1)\u00B7T(-S), for column vectors: "
                                                       "P\u2032 = M\u1D40 \u00B7 P, each entry \u2248, rounded for "
                                                       "reading",
                                                       "The same numbers in full digits",
                                                       "M = T(-S)\u00B7R(\u03B1)\u00B7T(S), in full digits"}));
    for (const THtmlTable& table : read.tables)
        for (const auto& cells : table) {
            EXPECT_EQ(cells.size(), table.front().size()) << "a row of another length";
            for (const THtmlCell& cell : cells) EXPECT_EQ(cell.attributes.at("width"), "120") << cell.text;
        }

    using TRow = std::vector<std::string>;
    const THtmlTable& points = read.tables[0];
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(RowOf(points[0]), (TRow{"point", "", "x", "", "y"}));
    EXPECT_EQ(RowOf(points[1]), (TRow{"A", "", "2=2;0", "", "1=1;0"}));
    EXPECT_EQ(RowOf(points[5]), (TRow{"A\u2032", "\u2248", "5=5;0", "\u2248", "0=0;0"}));
    EXPECT_EQ(RowOf(points[6]), (TRow{"B\u2032", "\u2248", "5=5;0", "\u2248", "4=4;0"}));
    for (const int matrix : {1, 2}) ASSERT_EQ(read.tables[matrix].size(), 3u);
    EXPECT_EQ(RowOf(read.tables[1][1]), (TRow{"-1=-1;0", "0=0;0", "0=0;0"}));
    EXPECT_EQ(RowOf(read.tables[2][0]), (TRow{"0=0;0", "-1=-1;0", "6=6;0"}));
    EXPECT_EQ(RowOf(read.tables[3][5]), (TRow{"A\u2032", "4.999999999998511=4.999999999998511;0.00000000000000",
                                              "-7.442935157087049e-13=-7.442935157087049e-13;0.00000000000000E+00"}));
    EXPECT_EQ(RowOf(read.tables[4][0]),
              (TRow{"7.443547480486623e-13=7.443547480486623e-13;0.00000000000000E+00", "1=1;0", "0=0;0"}));
    EXPECT_EQ(read.blocks[6].rfind("\u2248 marks a value rounded for reading", 0), 0u)
        << "the note before the full digits";

    // Stopped before the turn: the points read so far, no matrix.
    const THtml stopped = ReadHtml(
        NumbersHtml(Record(QuarterTurn, TSceneStep::ReadAngle, TErrorKind::InvalidNumber, TPanelField::Alpha, "x")));
    ASSERT_EQ(stopped.tables.size(), 2u);
    EXPECT_EQ(stopped.tables[0].size(), 4u) << "A, B and C under the heading";
    EXPECT_EQ(stopped.tables[1].size(), 4u);
}

// Each number's value in C's digits and a format that shows the same digits: the decimals of a
// reading value (A x = 1.125 stays 1.125, whatever the spreadsheet's locale), a power of ten
// as an exponent, full digits cut to the 15 significant digits a spreadsheet shows.
TEST(NumbersHtml, ValuesAndFormatsOfTheDigitsShown) {
    struct TCase {
        const char* name;
        TSceneInput input;
        int row;  // of the points' tables: A, B, C, S, A′, B′, C′
        std::vector<std::string> reading, full;
    };
    // clang-format off
    const TCase cases[] = {
        {"decimals", {{1.125, -0.5}, {6, 1}, {4, 4}, -1, 6, -1, 6, 0, {4, 2}}, 1,
         {"A", "", "1.125=1.125;0.000", "", "-0.5=-0.5;0.0"}, {"A", "1.125=1.125;0.000", "-0.5=-0.5;0.0"}},
        {"rounded", {{2, 1}, {1.0 / 3, 1e6}, {4, 4}, -1, 6, -1, 6, 0, {4, 2}}, 2,
         {"B", "\u2248", "0.333333=0.333333;0.000000", "", "1 \u00D7 10\u2076=1e+06;0E+00"},
         {"B", "0.3333333333333333=0.3333333333333333;0.000000000000000", "1e6=1e6;0E+00"}},
        {"tiny window", {{1.5e-5, 1.2345678e-5}, {6e-5, 1e-5}, {4e-5, 4e-5}, -1e-5, 6e-5, -1e-5, 6e-5, 0, {4e-5, 2e-5}}, 1,
         {"A", "", "1.5 \u00D7 10\u207B\u2075=1.5e-05;0.0E+00", "\u2248", "1.23457 \u00D7 10\u207B\u2075=1.23457e-05;0.00000E+00"},
         {"A", "1.5e-5=1.5e-5;0.0E+00", "1.2345678e-5=1.2345678e-5;0.0000000E+00"}},
    };
    // clang-format on
    for (const TCase& c : cases) {
        const THtml read = ReadHtml(NumbersHtml(Record(c.input)));
        ASSERT_EQ(read.tables.size(), 5u) << c.name;
        EXPECT_EQ(RowOf(read.tables[0][c.row]), c.reading) << c.name;
        EXPECT_EQ(RowOf(read.tables[3][c.row]), c.full) << c.name;
    }
}

}  // namespace
}  // namespace kelvane
