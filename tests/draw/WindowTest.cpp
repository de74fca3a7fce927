// The drawing window as the application's main window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "draw/Draw2D.h"
#include "support/Pixels.h"

namespace kelvane {
namespace {

TEST(DrawingWindow, MinimisingItMinimisesTheOtherWindowsAndRestoringRestoresThem) {
    TDraw2D draw;
    QWidget panel, hidden;
    draw.show();
    panel.show();

    draw.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(panel.isMinimized());
    EXPECT_FALSE(hidden.isVisible());

    draw.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(panel.isMinimized());

    // Minimising another window leaves the drawing window alone.
    panel.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(draw.isMinimized());
}

TEST(DrawingWindow, SetDrawSizeShowsAWhiteSurfaceOfThatSizeInTheImage) {
    TDraw2D draw;
    EXPECT_FALSE(draw.isVisible());
    draw.SetDrawSize(500, 500);
    EXPECT_TRUE(draw.isVisible());
    EXPECT_EQ(draw.Image1->size(), QSize(500, 500));
    EXPECT_EQ(draw.Panel1->size(), QSize(500, 500));
    EXPECT_EQ(draw.Picture.Surface().Width(), 500);
    EXPECT_EQ(draw.Picture.Surface().Height(), 500);
    EXPECT_EQ(test::PixelsOf(draw.Picture.Surface(), test::WhiteRgb).size(), 500u * 500u);
}

TEST(DrawingWindow, DesignStateBeforeStartUpSizesIt) {
    TDraw2D draw;
    EXPECT_EQ(draw.windowTitle(), "2D - Curves");
    EXPECT_EQ(draw.pos(), QPoint(363, 99));
    EXPECT_EQ(draw.Panel1->geometry(), QRect(0, 0, 500, 500));
    EXPECT_EQ(draw.Image1->parentWidget(), draw.Panel1);
    EXPECT_FALSE(draw.isVisible());
    draw.SetDrawSize(500, 500);
    EXPECT_TRUE(draw.isVisible());
    EXPECT_EQ(draw.Image1->size(), QSize(500, 500));
}

// What the window system shows of the drawing window, once pending repaints are done.
QImage OnScreen(TDraw2D& draw) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return QGuiApplication::primaryScreen()->grabWindow(draw.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(DrawingWindow, ARasterFigureAloneReachesTheScreen) {
    // Only row writes, no canvas call: the row access itself must ask for the repaint.
    TDraw2D draw;
    draw.SetDrawSize(SurfaceWidth, SurfaceHeight);
    ASSERT_EQ(QColor(OnScreen(draw).pixel(250, 100)), QColor(255, 255, 255)) << "the surface starts white";
    draw.RasterLine({50, 100}, {450, 100}, 0, 160, 160);
    const QImage screen = OnScreen(draw);
    for (const int x : {50, 250, 450}) EXPECT_EQ(QColor(screen.pixel(x, 100)), QColor(0, 160, 160)) << "column " << x;

    // A second figure after the first repaint shows as well.
    draw.RasterLine({250, 50}, {250, 450}, 0, 0, 200);
    EXPECT_EQ(QColor(OnScreen(draw).pixel(250, 300)), QColor(0, 0, 200));
}

}  // namespace
}  // namespace kelvane
