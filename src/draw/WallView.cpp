// The full-screen view of the picture for a projector, and the drawing window's command for it.

#include "draw/WallView.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHideEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "draw/CommandKeys.h"
#include "draw/Draw2D.h"
#include "platform/SurfaceImage.h"

namespace kelvane {

namespace {

const QColor Background(Qt::black);
const QColor Ink(Qt::white);
constexpr int LinesOfType = 16;  // the type's line height: the screen's height over this

// The surface with each pixel a factor x factor block, 32 bits a pixel: each row is made once
// and copied down.
QImage Enlarged(const QImage& surface, int factor) {
    const QImage source = surface.convertToFormat(QImage::Format_RGB32);
    QImage result(source.width() * factor, source.height() * factor, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(y));
        auto* first = reinterpret_cast<quint32*>(result.scanLine(y * factor));
        for (int x = 0; x < source.width(); ++x) std::fill_n(first + x * factor, factor, in[x]);
        for (int copy = 1; copy < factor; ++copy)
            std::memcpy(result.scanLine(y * factor + copy), first, static_cast<std::size_t>(result.bytesPerLine()));
    }
    return result;
}

}  // namespace

TWallView::TWallView(std::function<QImage()> picture, std::function<QStringList()> lines)
    : QWidget(nullptr, Qt::Window), picture_(std::move(picture)), lines_(std::move(lines)) {
    setObjectName(QStringLiteral("WallView"));
    setWindowTitle(QStringLiteral("Kelvane picture"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("The picture full-screen"));
    // Escape, and F11 as it opened the view.
    for (const QKeySequence& key :
         CommandKeys(TCommand::Leave, InWallView) + CommandKeys(TCommand::WallView, InWallView)) {
        auto* leave = new QShortcut(key, this);
        connect(leave, &QShortcut::activated, this, &QWidget::close);
    }
}

void TWallView::Open(QWidget* screenOf) {
    if (QWidget* const active = QApplication::activeWindow(); active != this) returnTo_ = active;
    if (QScreen* const screen = screenOf->screen()) {
        setScreen(screen);
        // Where no window manager makes it full-screen, the screen's area all the same.
        setGeometry(screen->geometry());
    }
    Refresh();
    showFullScreen();
    raise();
    activateWindow();
}

void TWallView::Refresh() {
    surface_ = picture_();
    text_ = lines_();
    setAccessibleDescription(text_.join(QStringLiteral("\n")));
    Layout();
    update();
}

void TWallView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void TWallView::Layout() {
    if (surface_.isNull()) return;
    // In screen pixels: the program's scale factor is whole.
    const int ratio = std::max(1, static_cast<int>(devicePixelRatio()));
    const int width = this->width() * ratio, height = this->height() * ratio;
    factor_ = std::max(1, std::min(width / surface_.width(), height / surface_.height()));
    enlarged_ = Enlarged(surface_, factor_);
    enlarged_.setDevicePixelRatio(ratio);
}

void TWallView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    if (enlarged_.isNull()) return;
    const int ratio = static_cast<int>(enlarged_.devicePixelRatio());
    const QSize shown = enlarged_.size() / ratio;  // in the painter's pixels
    // As far from the left as from the top, a whole number of screen pixels in.
    const int margin = std::max(0, (height() - shown.height()) / 2);
    painter.drawImage(QPoint(margin, margin), enlarged_);

    // The words in the room to the right, as large as the room lets them be.
    const int left = margin + shown.width() + std::max(margin, height() / 40);
    const int room = width() - left - std::max(margin, height() / 40);
    if (room <= 0 || text_.isEmpty()) return;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(8, height() / LinesOfType));
    int widest = 0;
    for (const QString& line : text_) widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    if (widest > room) font.setPixelSize(std::max(8, font.pixelSize() * room / widest));
    painter.setFont(font);
    painter.setPen(Ink);
    const QFontMetrics metrics(font);
    int baseline = margin + metrics.ascent();
    for (const QString& line : text_) {
        painter.drawText(left, baseline, line);
        baseline += metrics.lineSpacing() * 3 / 2;
    }
}

void TWallView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    if (returnTo_ && returnTo_->isVisible()) returnTo_->activateWindow();
    returnTo_ = nullptr;
}

void TDraw2D::ToggleWallView() {
    if (wallView_ && wallView_->isVisible()) {
        wallView_->close();
        return;
    }
    if (!wallView_) {
        wallView_ = std::make_unique<TWallView>([this] { return SurfaceCopy(Picture.Surface()); },
                                                [this] {
                                                    QStringList lines;
                                                    for (const std::string& line : Lesson.WallLines())
                                                        lines.push_back(QString::fromStdString(line));
                                                    return lines;
                                                });
        connect(Image1, &TImage::DescriptionStale, wallView_.get(), [this] {
            if (wallView_->isVisible()) wallView_->Refresh();
        });
    }
    wallView_->Open(this);
}

}  // namespace kelvane
