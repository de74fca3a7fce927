// Kelvane: a triangle turned about a point with 3 x 3 matrices, drawn over decimal axes.

#include <QApplication>

#include "panel/ControlPanel.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The drawing window is the main window: closing it quits, closing the panel only hides it.
    application.setQuitOnLastWindowClosed(false);
    kelvane::TControl_Panel panel;  // its creation makes and shows the drawing window
    panel.show();
    return application.exec();
}
