/*
 * Sets up and tears down the shared state that every menu test runs on: the fault switches, the
 * Clipboard object, the two exit flags, the system clipboard and the recorder's codes. Open
 * installs CurrentNumber before it builds the window, because the window needs the number when it
 * is made. TearDown destroys the window before the number and clipboard that it uses.
 */
#include "menu_test_fixture.h"

#include "number/current_number.h"
#include "recorder.h"
#include "settings/settings.h"
#include "winsys/faults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

void PutOnClipboard(ClipboardHolds holds)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (holds) {
    case ClipboardHolds::Nothing:
        clipboard->clear();
        break;
    case ClipboardHolds::Text:
        clipboard->setText(QStringLiteral("101"));
        break;
    case ClipboardHolds::ImageOnly: {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        clipboard->setImage(picture);
        break;
    }
    }
}

void MenuTest::SetUp()
{
    winsys::DisarmAllFaults();
    Clipboard = std::make_unique<ClipboardText>();
    ConfirmBeforeExit = false;
    SaveSettingsOnExit = false;
    PutOnClipboard(ClipboardHolds::Nothing);
    Recorder().TakeCodes();
}

void MenuTest::TearDown()
{
    window.reset();
    CurrentNumber.reset();
    Clipboard.reset();
    winsys::DisarmAllFaults();
    Recorder().TakeCodes();
}

void MenuTest::Open(std::unique_ptr<Number> number, int templateId)
{
    CurrentNumber = std::move(number);
    window = std::make_unique<FieldTestWindow>(templateId);
    ASSERT_TRUE(window->Open());
}
