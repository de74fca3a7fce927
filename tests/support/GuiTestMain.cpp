// Main of the GUI test executables: Qt on the offscreen platform, set before the
// application object exists, and no test ever waits on a message box: every test starts
// with an error report that fails it, so a test that forgot to install its own recorder
// fails instead of hanging on a modal box.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/ErrorReport.h"

namespace {

class FailingErrorReport : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        kelvane::SetErrorReporter([](const kelvane::TErrorReport& report) {
            ADD_FAILURE() << "an error was reported with no recorder installed: " << report.message.toStdString();
        });
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FailingErrorReport);
    return RUN_ALL_TESTS();
}
