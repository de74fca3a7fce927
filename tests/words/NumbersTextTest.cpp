// The Numbers window's text in its two views, the copied text and the HTML tables: the
// reading rule by default, the full digits on demand, the matrix both ways.

#include <gtest/gtest.h>

#include <string>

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

// The copied text: the reading view whole, then the numbers again in full digits.
TEST(NumbersText, CopiedTextHoldsTheRoundedTableThenTheExactValues) {
    const TSceneRecord scene = Record(QuarterTurn);
    const std::string copied = CopiedNumbersText(scene);
    const std::string reading = NumbersText(scene);
    ASSERT_EQ(copied.substr(0, reading.size()), reading);
    const std::string full = NumbersText(scene, TNumbersView::FullDigits);
    const std::string exact = full.substr(full.find('\n'), full.find("\nWhat the picture shows:") - full.find('\n'));
    EXPECT_EQ(copied.substr(reading.size()), "\n\nThe same numbers in full digits" + exact);
    EXPECT_EQ(CopiedNumbersText(TSceneRecord{}), NumbersText(TSceneRecord{}));
}

// The HTML for a worksheet: the points in both digits, then the matrix both ways.
TEST(NumbersHtml, PointsAndMatrixBothWays) {
    EXPECT_EQ(NumbersHtml(TSceneRecord{}), "");
    EXPECT_EQ(NumbersHtml(Record(QuarterTurn)),
              "<table border=\"1\"><caption>The points of the last Start</caption><tr><th>point</th><th>x</th>"
              "<th>y</th><th>x, full digits</th><th>y, full digits</th></tr>"
              "<tr><th>A</th><td>2</td><td>1</td><td>2</td><td>1</td></tr>"
              "<tr><th>B</th><td>6</td><td>1</td><td>6</td><td>1</td></tr>"
              "<tr><th>C</th><td>4</td><td>4</td><td>4</td><td>4</td></tr>"
              "<tr><th>S</th><td>4</td><td>2</td><td>4</td><td>2</td></tr>"
              "<tr><th>A\u2032</th><td>5</td><td>0</td><td>4.999999999998511</td><td>-7.442935157087049e-13</td></tr>"
              "<tr><th>B\u2032</th><td>5</td><td>4</td><td>5.000000000001489</td><td>3.9999999999992557</td></tr>"
              "<tr><th>C\u2032</th><td>2</td><td>2</td><td>2.0000000000000004</td><td>2.0000000000014886</td></tr>"
              "</table>\n"
              "<table border=\"1\"><caption>M = T(\u2212S)\u00B7R(\u03B1)\u00B7T(S), for row vectors: P\u2032 = P "
              "\u00B7 M</caption><tr><td>0</td><td>1</td><td>0</td></tr><tr><td>-1</td><td>0</td><td>0</td></tr>"
              "<tr><td>6</td><td>-2</td><td>1</td></tr></table>\n"
              "<table border=\"1\"><caption>M\u1D40 = T(S)\u00B7R(\u03B1)\u00B7T(\u2212S), for column vectors: "
              "P\u2032 = M\u1D40 \u00B7 P</caption><tr><td>0</td><td>-1</td><td>6</td></tr><tr><td>1</td><td>0</td>"
              "<td>-2</td></tr><tr><td>0</td><td>0</td><td>1</td></tr></table>\n");
    // Stopped before the turn: the points read so far, no matrix.
    const std::string stopped =
        NumbersHtml(Record(QuarterTurn, TSceneStep::ReadAngle, TErrorKind::InvalidNumber, TPanelField::Alpha, "x"));
    EXPECT_NE(stopped.find("<tr><th>C</th>"), std::string::npos);
    EXPECT_EQ(stopped.find("<th>S</th>"), std::string::npos);
    EXPECT_EQ(stopped.find("M = "), std::string::npos);
}

}  // namespace
}  // namespace kelvane
