// Error reports: the application's default ReportError asks "Error code =
// %d. Continue?" in a message box of no owner (the main window stays
// usable); Yes carries on, No ends the process at once with the code.

#include "gui_support.h"

#include "winsys/faults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Answers the message box with the button once it is up. The answer is
// given only while this object lives: a box that never comes up leaves no
// answer pending for later tests.
class Answer {
public:
    explicit Answer(QMessageBox::StandardButton button, std::function<void(QMessageBox&)> look = {})
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [button, look = std::move(look)] {
            QMessageBox* box = OpenMessageBox();
            if (!box) {
                ADD_FAILURE() << "no message box came up";
                return;
            }
            if (look)
                look(*box);
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        });
        timer.start(0);
    }

private:
    QTimer timer;
};

// Ways an error reaches the report.
struct ErrorRow {
    const char* name;
    std::function<void(DemoApplication&, Journal&)> raise;
    std::int16_t code;
    const char* text;
};

void Report(DemoApplication& application, std::int16_t code)
{
    application.ReportError(code);
}

void RunDialogWithoutReserve(DemoApplication& application, Journal& journal)
{
    winsys::ArmFault(winsys::Fault::MemoryReserve, 1);
    EXPECT_EQ(application.ExecuteModal(std::make_unique<DemoDialog>(
                  journal, "dialog", application.MainWindow(), demo::DemoDialog)),
        2);
}

const ErrorRow ErrorRows[] = {
    { "memory_reserve_code", [](DemoApplication& a, Journal&) { Report(a, -2); }, -2,
        "Error code = -2. Continue?" },
    { "positive_code", [](DemoApplication& a, Journal&) { Report(a, 14); }, 14,
        "Error code = 14. Continue?" },
    { "lowest_code", [](DemoApplication& a, Journal&) { Report(a, -32768); }, -32768,
        "Error code = -32768. Continue?" },
    { "dialog_run_without_memory_reserve", RunDialogWithoutReserve, -2,
        "Error code = -2. Continue?" },
};

std::string ErrorRowName(const testing::TestParamInfo<ErrorRow>& info)
{
    return info.param.name;
}

class ErrorReport : public FrameworkTest, public testing::WithParamInterface<ErrorRow> {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        application.showErrorBox = true;
        application.makeMainWindow = [this] {
            return std::make_unique<DemoMainWindow>(journal, "main");
        };
        application.StartInstance();
        main = application.MainWindowHandle();
        ASSERT_TRUE(ShowAndActivate(main));
    }

    winsys::WindowHandle main = nullptr;
};

TEST_P(ErrorReport, AsksInAStopBoxOfNoOwnerAndYesCarriesOn)
{
    const ErrorRow& row = GetParam();
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool ownerless = false;
    Qt::WindowModality modality = Qt::ApplicationModal;
    bool mainEnabled = false;
    std::vector<std::string> mainNotesWhileAsking;
    Answer yes(QMessageBox::Yes, [&](QMessageBox& box) {
        text = box.text();
        caption = box.windowTitle();
        icon = box.icon();
        buttons = box.standardButtons();
        ownerless = box.parentWidget() == nullptr;
        modality = box.windowModality();
        mainEnabled = winsys::IsWindowEnabled(main);
        Click(main, demo::control::Apply);
        mainNotesWhileAsking = journal.Containing("main: notify");
    });

    row.raise(application, journal);

    EXPECT_EQ(text.toStdString(), row.text);
    EXPECT_EQ(caption.toStdString(), "Application Error");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    EXPECT_TRUE(ownerless);
    EXPECT_EQ(modality, Qt::NonModal);
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(mainNotesWhileAsking, std::vector<std::string> { "main: notify 40" });
    EXPECT_EQ(application.reported, std::vector<int> { row.code });
    // Carried on: the main window is still there and usable.
    EXPECT_EQ(OpenMessageBox(), nullptr);
    EXPECT_NE(application.MainWindow(), nullptr);
    EXPECT_TRUE(winsys::IsWindowEnabled(main));
}

INSTANTIATE_TEST_SUITE_P(ReportError, ErrorReport, testing::ValuesIn(ErrorRows), ErrorRowName);

// Answering No ends the process at once with the code as its exit status
// (its low byte, as the system keeps it).
using ErrorReportDeathTest = ErrorReport;

TEST_P(ErrorReportDeathTest, NoEndsTheProcessWithTheCode)
{
    const ErrorRow& row = GetParam();
    EXPECT_EXIT(
        {
            Answer no(QMessageBox::No);
            row.raise(application, journal);
        },
        testing::ExitedWithCode(row.code & 0xFF), "");
}

INSTANTIATE_TEST_SUITE_P(
    ReportError, ErrorReportDeathTest, testing::ValuesIn(ErrorRows), ErrorRowName);

} // namespace
