// Kelvane: a triangle turned about a point with 3 x 3 matrices, drawn over decimal axes.

#include <QApplication>
#include <QIcon>

#include "panel/ControlPanel.h"
#include "platform/Accessibility.h"
#include "platform/ScaleFactor.h"
#include "platform/Windows.h"

int main(int argc, char* argv[]) {
    kelvane::ChooseDisplayPlatform();  // X11 rather than Wayland where both are there
    kelvane::PrepareAccessibility();   // one application on the accessibility bus
    // Decided on that platform's screen, before the application object exists.
    kelvane::UseWholeScaleFactor(argc, argv, kelvane::StartUpFrames());
    QApplication application(argc, argv);
    kelvane::UseWholeFactorFonts();  // every window's text at the panel's factor
    kelvane::InstallAccessibility();
    // The desktop entry and the icon carry the application's ID, so that a desktop matches
    // the running windows to the menu entry and shows the same icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVANE_APP_ID));
    QIcon icon;
    for (const int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/" KELVANE_APP_ID ".png").arg(size));
    QApplication::setWindowIcon(icon);
    // The drawing window is the main window: closing it quits, closing the panel only hides it.
    application.setQuitOnLastWindowClosed(false);
    kelvane::TControl_Panel panel;  // its creation makes and shows the drawing window
    panel.show();
    return application.exec();
}
