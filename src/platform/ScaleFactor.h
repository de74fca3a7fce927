#pragma once
// Whole scale factors: the drawing surface and the panel are shown at a whole number of
// device pixels per pixel, whatever factor the desktop asks for, so that the picture is the
// plain one or each of its pixels an n x n block, never stretched by a fraction.
//
// A factor becomes the nearest whole number, an exact half going down, and never less than
// 1: 1.25 and 1.5 give 1, 1.75 and 2 give 2, 3 stays 3. Halves go down so that at 150 %, the
// usual setting of screens 1080 pixels high, both windows still fit on the screen.

#include <QByteArray>

namespace kelvane {

// The whole factor for `factor` (a finite number above 0).
int WholeScaleFactor(double factor);

// A scale factor setting as Qt reads it from QT_SCALE_FACTOR (a number) or
// QT_SCREEN_SCALE_FACTORS (numbers or screen=number, separated by ';'), with every factor
// made whole. What is not a finite number above 0 stays as it is: Qt ignores it.
QByteArray WholeScaleFactorSetting(const QByteArray& setting);

// Makes every scale factor whole: the one from the screen's DPI through Qt's rounding
// policy, those of the environment by rewriting them. Call before the application object
// exists.
void UseWholeScaleFactors();

}  // namespace kelvane
