#include "menu_test_fixture.h"

#include "number/current_number.h"
#include "recorder.h"
#include "settings/settings.h"
#include "winsys/faults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

std::ostream& operator<<(std::ostream& out, Mark mark)
{
    switch (mark) {
    case Mark::Plain:
        return out << "plain";
    case Mark::Checked:
        return out << "checked";
    case Mark::Greyed:
        return out << "greyed";
    case Mark::CheckedGreyed:
        return out << "checked and greyed";
    case Mark::Missing:
        return out << "missing";
    }
    return out;
}

Mark MarkOf(winsys::MenuHandle menu, int id)
{
    const int checked = winsys::IsMenuItemChecked(menu, id);
    const int enabled = winsys::IsMenuItemEnabled(menu, id);
    if (checked < 0 || enabled < 0)
        return Mark::Missing;
    if (checked)
        return enabled ? Mark::Checked : Mark::CheckedGreyed;
    return enabled ? Mark::Plain : Mark::Greyed;
}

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
