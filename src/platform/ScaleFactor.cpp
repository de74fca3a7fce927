#include "platform/ScaleFactor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kelvane {

namespace {

// The factor of one entry, made whole, or the entry itself when it holds no factor.
QByteArray WholeFactorText(const QByteArray& text) {
    bool ok = false;
    const double factor = text.toDouble(&ok);
    if (!ok || !std::isfinite(factor) || factor <= 0) return text;
    return QByteArray::number(WholeScaleFactor(factor));
}

// What the short-lived application reads of the screen.
struct TScreenReading {
    bool placesWindows = false;  // the program's positions hold: not a Wayland compositor
    double factor = 1;           // the primary screen's factor as Qt works it out, unrounded
    QRect available;             // the primary screen's available area, in device pixels
    int screens = 1;
};

TScreenReading ReadScreen(int argc, char** argv) {
    // Qt takes its own options out of the arguments: the probe gets a copy, so that the
    // application object still sees them. Both must outlive the probe.
    int probeArgc = argc;
    std::vector<char*> probeArgv(argv, argv + argc);
    probeArgv.push_back(nullptr);
    const QGuiApplication probe(probeArgc, probeArgv.data());

    TScreenReading reading;
    reading.placesWindows = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QScreen* const screen = QGuiApplication::primaryScreen();
    if (!screen) return reading;
    reading.screens = static_cast<int>(QGuiApplication::screens().size());
    reading.factor = screen->devicePixelRatio();
    // Qt divides the screen's device area by the factor about its top-left corner, which
    // keeps its device position; multiplying back gives the device pixels to within one.
    const QPointF origin = screen->geometry().topLeft();
    const QRectF area = QRectF(screen->availableGeometry());  // right and bottom edges exclusive
    const auto device = [&](QPointF p) { return (origin + (p - origin) * reading.factor).toPoint(); };
    reading.available = QRect(device(area.topLeft()), device(area.bottomRight()) - QPoint(1, 1));
    return reading;
}

}  // namespace

int WholeScaleFactor(double factor) {
    if (!(factor > 1)) return 1;  // NaN too
    if (!(factor < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    const double floor = std::floor(factor);
    const double whole = factor - floor <= 0.5 ? floor : floor + 1;
    return whole < 1 ? 1 : static_cast<int>(whole);
}

int FittingScaleFactor(int wanted, const QRect& screen, std::span<const QRect> frames) {
    // No factor above the screen's size over a frame's fits: the search starts there, which
    // also keeps the scaled frames within int.
    for (const QRect& frame : frames)
        if (!frame.isEmpty())
            wanted = std::min({wanted, screen.width() / frame.width(), screen.height() / frame.height()});
    for (int n = wanted; n > 1; --n) {
        bool fits = true;
        for (const QRect& frame : frames) fits = fits && screen.contains(QRect(frame.topLeft() * n, frame.size() * n));
        if (fits) return n;
    }
    return 1;
}

QByteArray WholeScaleFactorSetting(const QByteArray& setting) {
    QList<QByteArray> entries = setting.split(';');
    for (QByteArray& entry : entries) {
        const qsizetype equals = entry.indexOf('=');
        entry = equals < 0 ? WholeFactorText(entry) : entry.left(equals + 1) + WholeFactorText(entry.mid(equals + 1));
    }
    return entries.join(';');
}

void UseWholeScaleFactor(int argc, char** argv, std::span<const QRect> frames) {
    // The probe works the factor out unrounded: the policy variable, where set, would win
    // over the policy given here.
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    const TScreenReading screen = ReadScreen(argc, argv);

    // From here on the factors are the program's alone: Qt's own from the DPI is off.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (!screen.placesWindows) {
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
            if (qEnvironmentVariableIsSet(name)) qputenv(name, WholeScaleFactorSetting(qgetenv(name)));
        return;
    }
    const int n = FittingScaleFactor(WholeScaleFactor(screen.factor), screen.available, frames);
    QByteArray factors = QByteArray::number(n);
    for (int i = 1; i < screen.screens; ++i) factors += ';' + QByteArray::number(n);
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCREEN_SCALE_FACTORS", factors);
}

QFont InWholeFactorPixels(QFont font) {
    if (font.pixelSize() > 0 || !(font.pointSizeF() > 0)) return font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF() * 96 / 72))));
    return font;
}

void UseWholeFactorFonts() {
    // The classes whose fonts a desktop's theme may set apart from the default one. Read
    // first: setting the default font forgets them.
    static const char* const classes[] = {"QTipLabel", "QMessageBoxLabel", "QMessageBox", "QMenu", "QMenuBar"};
    std::vector<std::pair<const char*, QFont>> fonts;
    for (const char* name : classes) fonts.emplace_back(name, InWholeFactorPixels(QApplication::font(name)));
    QApplication::setFont(InWholeFactorPixels(QApplication::font()));
    for (const auto& [name, font] : fonts) QApplication::setFont(font, name);
}

}  // namespace kelvane
