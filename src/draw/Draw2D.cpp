// The drawing window, its surface and the world-to-pixel mapping.

#include "draw/Draw2D.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>

#include "draw/WallView.h"

namespace kelvane {

TDraw2D* Draw2D = nullptr;

TDraw2D::TDraw2D(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Draw2D"));
    setWindowTitle(QStringLiteral("2D - Curves"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // The picture's tooltip shows while the student works in the panel, the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    // The client area holds the panel of the surface's size exactly.
    setFixedSize(SurfaceWidth, SurfaceHeight);
    move(DrawFormLeft, DrawFormTop);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, SurfaceWidth, SurfaceHeight);

    Image1 = new TImage(Picture.Surface(), Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(0, 0);
    Image1->resize(SurfaceWidth, SurfaceHeight);
    Image1->SetDescriber([this] { return SceneImageDescription(); });
    SetUpPictureCommands();
}

TDraw2D::~TDraw2D() {
    delete Panel1;  // the image control, which shows the picture's surface, goes first
}

void TDraw2D::closeEvent(QCloseEvent* event) {
    // The drawing window is the main window: closing it ends the application.
    event->accept();
    QCoreApplication::quit();
}

void TDraw2D::changeEvent(QEvent* event) {
    // The main window stands for the application: minimising it minimises every window,
    // restoring it restores those.
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimised = isMinimized();
        const bool wasMinimised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == this || !window->isVisible()) continue;
            if (minimised && !wasMinimised) window->setWindowState(window->windowState() | Qt::WindowMinimized);
            else if (!minimised && wasMinimised) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
    }
    QWidget::changeEvent(event);
}

void TDraw2D::SetDrawSize(std::int32_t width, std::int32_t height) {
    Picture.SetDrawSize(width, height);
    Panel1->resize(width, height);
    Image1->FitSurface();
    show();
}

}  // namespace kelvane
