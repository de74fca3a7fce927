#include "platform/Canvas.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstring>

#include "platform/Bitmap.h"

namespace kelvane {

namespace {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

void StorePixel(std::uint8_t* row, std::int64_t x, TColor c) {
    std::uint8_t* pixel = row + 3 * x;
    pixel[0] = BlueOf(c);
    pixel[1] = GreenOf(c);
    pixel[2] = RedOf(c);
}

// Liang-Barsky: clips the segment to the box; false when nothing of it is inside.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double cx0 = x0 + t0 * dx, cy0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = cx0;
    y0 = cy0;
    return true;
}

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap), font_(LabelFont()), metrics_(font_) {}

QFont TCanvas::LabelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPainter& TCanvas::Painter() {
    if (!painter_) {
        bitmap_.RowsInvalidated();
        painter_.emplace(&bitmap_.image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setFont(font_);
    }
    return *painter_;
}

void TCanvas::EndPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void TCanvas::FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, bitmap_.Width());
    bottom = std::min<std::int64_t>(bottom, bitmap_.Height());
    if (left >= right || top >= bottom) return;
    std::uint8_t* first = bitmap_.ScanLine(static_cast<int>(top));
    for (std::int64_t x = left; x < right; ++x) StorePixel(first, x, color);
    const auto bytes = static_cast<std::size_t>(3 * (right - left));
    for (std::int64_t y = top + 1; y < bottom; ++y)
        std::memcpy(bitmap_.ScanLine(static_cast<int>(y)) + 3 * left, first + 3 * left, bytes);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    const QPoint from = penPos_, to(x, y);
    penPos_ = to;
    if (Pen.Width <= 1 && (from.y() == to.y() || from.x() == to.x())) {
        // The pixels from `from` up to, not including, `to`, as a box one pixel across.
        const std::int64_t x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
        if (y0 == y1) FillBox(x1 > x0 ? x0 : x1 + 1, y0, x1 > x0 ? x1 : x0 + 1, y0 + 1, Pen.Color);
        else FillBox(x0, y1 > y0 ? y0 : y1 + 1, x0 + 1, y1 > y0 ? y1 : y0 + 1, Pen.Color);
    } else if (Pen.Width <= 1) {
        SlantedLine(from, to);
    } else {
        WideLine(from, to);
    }
    bitmap_.Changed();
}

void TCanvas::SlantedLine(QPoint from, QPoint to) {
    // Driven along the major axis from the start, the minor axis moving when the decision
    // value is above 0 (the rasteriser's rule); after k steps the minor axis has moved
    // floor((2bk + a - 1) / 2a) times, so the walk can begin at the first step that lands on
    // the surface and stop at the last: ends anywhere in the 32-bit range cost no more than
    // the visible part. k runs from 0 to a - 1: the end pixel is left out.
    __extension__ using Wide = __int128;
    const std::int64_t dx = std::int64_t{to.x()} - from.x(), dy = std::int64_t{to.y()} - from.y();
    const bool flat = std::abs(dx) >= std::abs(dy);
    const std::int64_t a = flat ? std::abs(dx) : std::abs(dy), b = flat ? std::abs(dy) : std::abs(dx);
    const std::int64_t majorStep = (flat ? dx : dy) > 0 ? 1 : -1, minorStep = (flat ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t major0 = flat ? from.x() : from.y(), minor0 = flat ? from.y() : from.x();
    const std::int64_t majorEnd = flat ? bitmap_.Width() : bitmap_.Height();
    const std::int64_t minorEnd = flat ? bitmap_.Height() : bitmap_.Width();
    const auto moves = [&](std::int64_t k) { return static_cast<std::int64_t>((Wide{2 * b} * k + a - 1) / (2 * a)); };
    const auto minorAt = [&](std::int64_t k) { return minor0 + minorStep * moves(k); };

    // The steps whose major coordinate lies on the surface.
    std::int64_t first = majorStep > 0 ? std::max<std::int64_t>(0, -major0) : std::max<std::int64_t>(0, major0 - (majorEnd - 1));
    std::int64_t last = majorStep > 0 ? std::min(a - 1, majorEnd - 1 - major0) : std::min(a - 1, major0);
    if (first > last) return;
    // Of those, the steps whose minor coordinate does too: minorAt is monotone in k.
    const auto firstWhere = [](std::int64_t lo, std::int64_t hi, auto holds) {  // holds: false ... true
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (holds(mid)) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    const auto minorInside = [&](std::int64_t k) { const std::int64_t m = minorAt(k); return m >= 0 && m < minorEnd; };
    const auto enteredMinor = [&](std::int64_t k) { return minorStep > 0 ? minorAt(k) >= 0 : minorAt(k) < minorEnd; };
    const auto leftMinor = [&](std::int64_t k) { return minorStep > 0 ? minorAt(k) >= minorEnd : minorAt(k) < 0; };
    first = firstWhere(first, last + 1, enteredMinor);
    last = firstWhere(first, last + 1, leftMinor) - 1;
    if (first > last || !minorInside(first)) return;

    std::int64_t major = major0 + majorStep * first, minor = minorAt(first);
    // The decision value after `first` steps; it stays within (-2a, 2b].
    auto e = static_cast<std::int64_t>(Wide{2 * b - a} + Wide{2 * b} * first - Wide{2 * a} * moves(first));
    for (std::int64_t k = first;; ++k) {
        const std::int64_t x = flat ? major : minor, y = flat ? minor : major;
        StorePixel(bitmap_.ScanLine(static_cast<int>(y)), x, Pen.Color);
        if (k == last) break;
        major += majorStep;
        if (e > 0) {
            minor += minorStep;
            e += 2 * (b - a);
        } else {
            e += 2 * b;
        }
    }
}

void TCanvas::WideLine(QPoint from, QPoint to) {
    const int width = Pen.Width;
    const double margin = width + 2;
    const double left = -margin, top = -margin;
    const double right = bitmap_.Width() + margin, bottom = bitmap_.Height() + margin;
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    QPainter& painter = Painter();
    painter.setPen(QPen(ToQColor(Pen.Color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (box.contains(from) && box.contains(to)) {
        painter.drawLine(from, to);
        return;
    }
    double x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
    if (ClipSegment(x0, y0, x1, y1, left, top, right, bottom)) painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
    FillBox(x1, y1, x2, y2, Brush.Color);
    bitmap_.Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    const std::int64_t band = std::max(Pen.Width, 1);
    FillBox(left + band, top + band, right - band, bottom - band, Brush.Color);
    FillBox(left, top, right, std::min(top + band, bottom), Pen.Color);
    FillBox(left, std::max(bottom - band, top), right, bottom, Pen.Color);
    FillBox(left, top, std::min(left + band, right), bottom, Pen.Color);
    FillBox(std::max(right - band, left), top, right, bottom, Pen.Color);
    bitmap_.Changed();
}

QSize TCanvas::TextExtent(const QString& text) const {
    return QSize(metrics_.horizontalAdvance(text), metrics_.height());
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QSize extent = TextExtent(text);
    const std::int64_t right = std::int64_t{x} + extent.width(), bottom = std::int64_t{y} + extent.height();
    FillBox(x, y, right, bottom, Brush.Color);
    if (right > 0 && bottom > 0 && x < bitmap_.Width() && y < bitmap_.Height()) {
        QPainter& painter = Painter();
        painter.setPen(ToQColor(Font.Color));
        painter.drawText(QPoint(x, y + metrics_.ascent()), text);
    }
    bitmap_.Changed();
}

}  // namespace kelvane
