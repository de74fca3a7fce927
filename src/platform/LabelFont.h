#pragma once
// The font that the label glyphs (geometry/LabelGlyphs.h) are made from: Liberation Sans at
// 11 pixels, without antialiasing, fully hinted. The program itself never opens it; the
// generator of the glyph table and the tests that check the table against Qt's rendering do.

#include <QFont>
#include <QString>

namespace kelvane {

inline QFont AxisLabelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace kelvane
