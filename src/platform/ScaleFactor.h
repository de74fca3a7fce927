#pragma once
// Whole scale factors: the drawing surface and the panel are shown at a whole number of
// device pixels per pixel, whatever factor the desktop asks for, so that the picture is the
// plain one or each of its pixels an n x n block, never stretched by a fraction.
//
// One rule, whichever source the desktop's factor comes from (the screen's DPI, that is
// Xft.dpi / 96 on X11, QT_SCREEN_SCALE_FACTORS, QT_SCALE_FACTOR, or their product, as Qt
// combines them): the nearest whole number, an exact half going down, never less than 1, so
// 1.25 and 1.5 give 1, 1.5625 (150 DPI), 1.75 and 2 give 2, 3 stays 3. Then, where the
// program places its windows itself (X11), the largest whole factor no larger than that at
// which both windows' outer frames lie on the screen at their places, and never below 1:
// on a screen 1080 pixels high a drawing window twice the size would reach below it.

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QSize>
#include <span>

namespace kelvane {

// The whole factor for `factor`: 1 for anything not above 1 (NaN too), the largest int for
// anything beyond it.
int WholeScaleFactor(double factor);

// The largest factor from 1 up to `wanted` at which every frame, its position and size
// multiplied by the factor, lies within `screen` (device pixels); 1 where none fits.
int FittingScaleFactor(int wanted, const QRect& screen, std::span<const QRect> frames);

// A scale factor setting as Qt reads it from QT_SCALE_FACTOR (a number) or
// QT_SCREEN_SCALE_FACTORS (numbers or screen=number, separated by ';'), with every factor
// made whole. What is not a finite number above 0 stays as it is: Qt ignores it.
QByteArray WholeScaleFactorSetting(const QByteArray& setting);

// Decides the program's one scale factor and hands it to Qt: call before the application
// object exists, with the program's arguments (left as they are) and the outer frames of the
// windows at factor 1, at their places. A short-lived QGuiApplication reads the screen: the
// desktop's factor as Qt works it out unrounded, and the primary screen's available area.
// On X11 the application then gets that screen's whole factor (the rule above, fitted to
// the screen) for every screen, and Qt's own DPI scaling is off. Under Wayland, where the
// compositor places the windows and scales them by its own whole factor, the factors of
// the environment are made whole and Qt's DPI scaling is off.
void UseWholeScaleFactor(int argc, char** argv, std::span<const QRect> frames);

// Qt sizes a font given in points by the screen's logical DPI (Xft.dpi on X11), on top of
// the program's whole factor: a 192 DPI desktop would show such text twice as large as the
// panel's. A font in pixels follows the whole factor alone. `font` in pixels at 96 per inch
// (a point is 96 / 72 pixels); one in pixels already stays as it is.
QFont InWholeFactorPixels(QFont font);

// Puts the application's fonts (the default, the tooltip's, the message box's, the menus')
// into pixels by that rule, so that every window follows the panel's factor. Call once the
// application object exists, before the first window.
void UseWholeFactorFonts();

}  // namespace kelvane
