#include "platform/Canvas.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/LineWalk.h"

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

// The label font's glyphs of the label alphabet, each the pixels that Qt sets for it alone,
// relative to the top-left corner of its box, and its advance. Taken once, on first use.
class LabelGlyphs {
public:
    struct Glyph {
        int advance = 0;
        std::vector<std::array<std::int8_t, 2>> pixels;  // (column, row) in the box
    };

    static const LabelGlyphs& Get() {
        static const LabelGlyphs glyphs;
        return glyphs;
    }

    // The glyph of c, or nullptr when c is outside the label alphabet.
    const Glyph* Find(QChar c) const {
        const char16_t code = c.unicode();
        return code < std::size(index_) && index_[code] >= 0 ? &glyphs_[index_[code]] : nullptr;
    }
    // The width of the composed text, or -1 when a character is outside the alphabet.
    int Width(const QString& text) const {
        int width = 0;
        for (const QChar c : text) {
            const Glyph* glyph = Find(c);
            if (!glyph) return -1;
            width += glyph->advance;
        }
        return width;
    }
    const QFont& Font() const { return font_; }
    const QFontMetrics& Metrics() const { return metrics_; }
    int Height() const { return height_; }  // of every text's box
    int Ascent() const { return ascent_; }

private:
    static constexpr char Alphabet[] = "0123456789-* ";

    LabelGlyphs()
        : font_(TCanvas::LabelFont()), metrics_(font_), height_(metrics_.height()), ascent_(metrics_.ascent()) {
        std::fill(std::begin(index_), std::end(index_), -1);
        const int margin = height_;
        for (const char c : std::string_view(Alphabet)) {
            Glyph glyph;
            glyph.advance = metrics_.horizontalAdvance(QLatin1Char(c));
            QImage cell(glyph.advance + 2 * margin, 3 * margin, QImage::Format_BGR888);
            cell.fill(Qt::white);
            {
                QPainter painter(&cell);
                painter.setFont(font_);
                painter.setPen(Qt::black);
                painter.drawText(QPoint(margin, margin + ascent_), QString(QLatin1Char(c)));
            }
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x)
                    if (cell.pixel(x, y) != qRgb(255, 255, 255))
                        glyph.pixels.push_back(
                            {static_cast<std::int8_t>(x - margin), static_cast<std::int8_t>(y - margin)});
            index_[static_cast<unsigned char>(c)] = static_cast<std::int8_t>(glyphs_.size());
            glyphs_.push_back(std::move(glyph));
        }
    }

    QFont font_;
    QFontMetrics metrics_;
    int height_, ascent_;
    std::vector<Glyph> glyphs_;
    std::int8_t index_[128];
};

}  // namespace

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

QFont TCanvas::LabelFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void TCanvas::FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, bitmap_.Width());
    bottom = std::min<std::int64_t>(bottom, bitmap_.Height());
    if (left >= right || top >= bottom) return;
    const TRows rows = bitmap_.Rows();
    const auto bytes = static_cast<std::size_t>(3 * (right - left));
    std::uint8_t* const first = rows.ScanLine(static_cast<int>(top)) + 3 * left;
    if (RedOf(color) == GreenOf(color) && GreenOf(color) == BlueOf(color)) {
        // One memset over whole rows (the padding at their ends included), else one a row.
        if (left == 0 && right == bitmap_.Width()) {
            std::memset(first, RedOf(color), static_cast<std::size_t>(rows.Stride() * (bottom - top - 1)) + bytes);
        } else {
            for (std::int64_t y = top; y < bottom; ++y)
                std::memset(first + (y - top) * rows.Stride(), RedOf(color), bytes);
        }
        return;
    }
    if (right - left == 1) {  // a column: a one-pixel line
        for (std::int64_t y = top; y < bottom; ++y) StorePixel(first + (y - top) * rows.Stride(), 0, color);
        return;
    }
    for (std::int64_t x = 0; x < right - left; ++x) StorePixel(first, x, color);
    for (std::int64_t y = top + 1; y < bottom; ++y) std::memcpy(first + (y - top) * rows.Stride(), first, bytes);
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
}

void TCanvas::SlantedLine(QPoint from, QPoint to) {
    // The walk of platform/LineWalk.h from the start, steps k = 0 ... a - 1 (the end pixel
    // left out). After k steps the minor axis has moved floor((2bk + a - 1) / 2a) times, so
    // the walk can begin at the first step that lands on the surface and stop at the last:
    // ends anywhere in the 32-bit range cost no more than the visible part.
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
    std::int64_t first =
        majorStep > 0 ? std::max<std::int64_t>(0, -major0) : std::max<std::int64_t>(0, major0 - (majorEnd - 1));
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
    const auto minorInside = [&](std::int64_t k) {
        const std::int64_t m = minorAt(k);
        return m >= 0 && m < minorEnd;
    };
    const auto enteredMinor = [&](std::int64_t k) { return minorStep > 0 ? minorAt(k) >= 0 : minorAt(k) < minorEnd; };
    const auto leftMinor = [&](std::int64_t k) { return minorStep > 0 ? minorAt(k) >= minorEnd : minorAt(k) < 0; };
    first = firstWhere(first, last + 1, enteredMinor);
    last = firstWhere(first, last + 1, leftMinor) - 1;
    if (first > last || !minorInside(first)) return;

    const std::int64_t major = major0 + majorStep * first, minor = minorAt(first);
    // The decision value after `first` steps; it stays within (-2a, 2b].
    const auto e = static_cast<std::int64_t>(Wide{2 * b - a} + Wide{2 * b} * first - Wide{2 * a} * moves(first));
    const TRows rows = bitmap_.Rows();
    const std::int64_t x = flat ? major : minor, y = flat ? minor : major;
    const std::ptrdiff_t column = 3, row = rows.Stride();
    const TLineSteps steps =
        flat ? TLineSteps{majorStep * column, minorStep * row} : TLineSteps{majorStep * row, minorStep * column};
    WalkLine(rows.ScanLine(static_cast<int>(y)) + 3 * x, steps, a, b, e, last - first + 1, RedOf(Pen.Color),
             GreenOf(Pen.Color), BlueOf(Pen.Color));
}

void TCanvas::WideLine(QPoint from, QPoint to) {
    // Qt's rasteriser misbehaves far outside the image: the segment is clipped to a margin
    // around it first, wide enough that the round caps outside never reach the surface.
    const int width = Pen.Width;
    const double margin = width + 2;
    const double left = -margin, top = -margin;
    const double right = bitmap_.Width() + margin, bottom = bitmap_.Height() + margin;
    double x0 = from.x(), y0 = from.y(), x1 = to.x(), y1 = to.y();
    if (!ClipSegment(x0, y0, x1, y1, left, top, right, bottom)) return;
    QPainter painter(&bitmap_.PaintDevice());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(Pen.Color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    if (box.contains(from) && box.contains(to)) painter.drawLine(from, to);
    else painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (Pen.Color == Brush.Color) {  // outline and filling are one box
        FillBox(left, top, right, bottom, Brush.Color);
        return;
    }
    const std::int64_t band = std::max(Pen.Width, 1);
    FillBox(left + band, top + band, right - band, bottom - band, Brush.Color);
    FillBox(left, top, right, std::min(top + band, bottom), Pen.Color);
    FillBox(left, std::max(bottom - band, top), right, bottom, Pen.Color);
    FillBox(left, top, std::min(left + band, right), bottom, Pen.Color);
    FillBox(std::max(right - band, left), top, right, bottom, Pen.Color);
}

QSize TCanvas::TextExtent(const QString& text) const {
    const LabelGlyphs& glyphs = LabelGlyphs::Get();
    const int composed = glyphs.Width(text);
    return QSize(composed >= 0 ? composed : glyphs.Metrics().horizontalAdvance(text), glyphs.Height());
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const LabelGlyphs& glyphs = LabelGlyphs::Get();
    const int composed = glyphs.Width(text);
    const int width = composed >= 0 ? composed : glyphs.Metrics().horizontalAdvance(text);
    const std::int64_t right = std::int64_t{x} + width, bottom = std::int64_t{y} + glyphs.Height();
    FillBox(x, y, right, bottom, Brush.Color);
    if (right <= 0 || bottom <= 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) return;

    if (composed < 0) {  // outside the label alphabet: Qt draws it
        QPainter painter(&bitmap_.PaintDevice());
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(glyphs.Font());
        painter.setPen(ToQColor(Font.Color));
        painter.drawText(QPoint(x, y + glyphs.Ascent()), text);
        return;
    }
    const TRows rows = bitmap_.Rows();
    const std::int64_t w = bitmap_.Width(), h = bitmap_.Height();
    std::int64_t left = x;
    for (const QChar c : text) {
        const LabelGlyphs::Glyph& glyph = *glyphs.Find(c);
        for (const auto& [dx, dy] : glyph.pixels) {
            const std::int64_t px = left + dx, py = std::int64_t{y} + dy;
            if (px >= 0 && px < w && py >= 0 && py < h) StorePixel(rows.ScanLine(static_cast<int>(py)), px, Font.Color);
        }
        left += glyph.advance;
    }
}

}  // namespace kelvane
