// The drawing window as the application's main window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "draw/Draw2D.h"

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

}  // namespace
}  // namespace kelvane
