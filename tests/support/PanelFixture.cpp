/*
 * Builds a control panel for each test, with errors and process endings captured. StartPanel
 * installs recorders that append to the fixture's lists before it creates the panel. StopPanel
 * destroys the panel before it clears them, so reports made while the panel closes still reach the
 * lists.
 */
#include "support/PanelFixture.h"

#include <QTest>

#include "platform/ErrorReport.h"
#include "platform/Process.h"
#include "platform/SurfaceImage.h"

namespace kelvane::test {

void PanelFixture::StartPanel(bool show) {
    SetErrorReporter([this](const TErrorReport& report) {
        messages.push_back(report.message);
        reports.push_back(report);
    });
    // The null check on Draw2D records an ending that happens with no drawing window as not
    // visible.
    SetProcessEnder([this](int exitCode) { endings.push_back({exitCode, Draw2D && Draw2D->isVisible()}); });
    panel = std::make_unique<TControl_Panel>();
    if (!show) return;
    panel->show();
    panel->activateWindow();
    // A failed ASSERT returns only from StartPanel, not from the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
}

void PanelFixture::StopPanel() {
    panel.reset();
    SetProcessEnder({});
    SetErrorReporter({});
}

QImage PanelFixture::Surface() { return SurfaceCopy(Draw2D->Picture.Surface()); }

void PanelFixture::ClickInto(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5)); }

void PanelFixture::Retype(QLineEdit* field, const QString& text) {
    // Ctrl+A selects the whole text first, so the typed keys replace it instead of being inserted
    // at the cursor.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

}  // namespace kelvane::test
