// Ends of the program that nobody answers. The error box is not dismissed by
// Escape or its close box. Closing the main window while a modal run is open
// ends that run first (the error box as answered Yes, a dialog as cancelled)
// and destroys the main window once the loop has returned. A termination
// signal does the same without asking the main window.

#include "gui_support.h"

#include "winsys/process_end.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <string>
#include <vector>

namespace {

class UnattendedEnd : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        application.showErrorBox = true;
        application.makeMainWindow = [this] {
            auto main = std::make_unique<DemoMainWindow>(journal, "main");
            main->allowClose = allowClose;
            return main;
        };
    }

    bool allowClose = true;
};

TEST_F(UnattendedEnd, ErrorBoxIgnoresEscapeAndItsCloseBox)
{
    application.StartInstance();
    ASSERT_TRUE(ShowAndActivate(application.MainWindowHandle()));
    bool openAfterEscape = false;
    bool openAfterCloseBox = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = OpenMessageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(WaitUntilActive(box));
        Press(Key(Qt::Key_Escape));
        openAfterEscape = OpenMessageBox() == box;
        box->close();
        QCoreApplication::processEvents();
        openAfterCloseBox = OpenMessageBox() == box;
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });

    application.ReportError(14); // No would end the test program

    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(openAfterCloseBox);
    EXPECT_EQ(OpenMessageBox(), nullptr);
}

TEST_F(UnattendedEnd, ClosingMainWindowUnderTheErrorBoxEndsBoth)
{
    const int status = RunMainWindowWhile(application, journal, [&](winsys::WindowHandle main) {
        journal.Clear();
        QTimer::singleShot(0, [&, main] {
            journal.Note(std::string("test: box open ") + (OpenMessageBox() ? "yes" : "no"));
            WidgetOf(main)->close(); // the main window's close box
        });
        application.ReportError(14);
        journal.Note("test: report returned");
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(journal.Entries(),
        (std::vector<std::string> { "application: error 14", "test: box open yes", "main: MayClose",
            "test: report returned", "main: destroyed" }));
    EXPECT_EQ(OpenMessageBox(), nullptr);
}

// The signals are caught while it lives, and have their default actions again
// afterwards.
struct CaughtTerminationSignals {
    CaughtTerminationSignals() { caught = winsys::CatchTerminationSignals(); }
    ~CaughtTerminationSignals() { winsys::ReleaseTerminationSignals(); }
    bool caught = false;
};

TEST_F(UnattendedEnd, TerminationSignalCancelsDialogAndClosesUnasked)
{
    const CaughtTerminationSignals caughtSignals;
    ASSERT_TRUE(caughtSignals.caught);
    allowClose = false; // a close that asked would be refused
    for (const int signalNumber : { SIGTERM, SIGHUP, SIGINT }) {
        SCOPED_TRACE(signalNumber);
        journal.Clear();
        int endCode = -1;
        const int status = RunMainWindowWhile(application, journal, [&](winsys::WindowHandle) {
            QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
            endCode = application.ExecuteModal(std::make_unique<DemoDialog>(
                journal, "dialog", application.MainWindow(), demo::DemoDialog));
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(endCode, 2) << "the open dialog ends as cancelled";
        EXPECT_EQ(journal.Containing("MayClose"), std::vector<std::string> {});
        EXPECT_EQ(
            journal.Containing("main: destroyed"), std::vector<std::string> { "main: destroyed" });
        EXPECT_EQ(application.MainWindow(), nullptr);
    }
}

} // namespace
