#pragma once
// The panel fixture: a fresh control panel (and with it the drawing window) for a test.
// Errors are recorded instead of shown in a box, and the ending of the process is recorded
// instead of done.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "panel/ControlPanel.h"

namespace kelvane::test {

class PanelFixture {
protected:
    struct Ending {
        int exitCode;
        bool drawWindowVisible;  // at the moment the process was ended
    };

    // Creates the panel; `show` also shows it and waits until it is the active window, as
    // at start-up.
    void StartPanel(bool show = true);
    void StopPanel();

    // The drawing surface as it is now.
    static QImage Surface();
    // Puts the focus into a control the way a user does: a click into it.
    static void ClickInto(QWidget* control);
    // Replaces a field's text as a user does: select all, type.
    static void Retype(QLineEdit* field, const QString& text);

    std::string Messages() const { return messages.join(QStringLiteral(" | ")).toStdString(); }

    std::unique_ptr<TControl_Panel> panel;
    QStringList messages;
    std::vector<TErrorReport> reports;  // the same, with each one's second line and focus
    std::vector<Ending> endings;
};

// A test with a fresh, shown panel.
class PanelTest : public testing::Test, protected PanelFixture {
protected:
    void SetUp() override { StartPanel(); }
    void TearDown() override { StopPanel(); }
};

}  // namespace kelvane::test
