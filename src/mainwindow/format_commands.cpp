// The Format menu: a change of format builds a new number of the target
// class from the old one's raw value and replaces the current number. The
// bit pattern carries over: narrowing keeps the low bits, widening fills
// with zeros, a change of signedness reads the same bits anew.

#include "mainwindow/main_window.h"
#include "menus/main_menu.h"
#include "number/current_number.h"
#include "number/number_formats.h"
#include "resources/error_codes.h"

#include <memory>

namespace {

// Replaces the current number by one of another class with the same bits;
// the Format menu offers only formats that exist.
void ReplaceCurrentNumber(int bits, bool isSigned)
{
    const NumberFormat* format = FindOfferedFormat(bits, isSigned);
    if (!format)
        return;
    RawValue raw {}; // widening reads zeros above the old width
    CurrentNumber->GetValue(raw);
    CurrentNumber = format->make(raw);
}

// A change of width keeps the signedness; a width that has a signed class
// only (the double word) is left as signed.
void ReplaceWidth(int bits)
{
    if (CurrentNumber->BitCount() == bits)
        return;
    const bool isSigned =
        CurrentNumber->IsSigned() || !FindOfferedFormat(CurrentNumber->BitCount(), false);
    ReplaceCurrentNumber(bits, isSigned);
}

} // namespace

void MainWindow::Signed(const winsys::Message&)
{
    if (CurrentNumber->IsSigned())
        return;
    ReplaceCurrentNumber(CurrentNumber->BitCount(), true);
    Menu()->MarkSignedness(true);
    UpdateFields();
}

void MainWindow::Unsigned(const winsys::Message&)
{
    if (!CurrentNumber->IsSigned())
        return;
    // The menu never offers a format that does not exist (an unsigned double word).
    if (!FindOfferedFormat(CurrentNumber->BitCount(), false)) {
        ReportError(error_code::FormatNotOffered);
        return;
    }
    ReplaceCurrentNumber(CurrentNumber->BitCount(), false);
    Menu()->MarkSignedness(false);
    UpdateFields();
}

void MainWindow::Byte(const winsys::Message&)
{
    ReplaceWidth(8);
    Menu()->MarkWidth(0);
    UpdateFields();
}

void MainWindow::Word(const winsys::Message&)
{
    ReplaceWidth(16);
    Menu()->MarkWidth(1);
    UpdateFields();
}

void MainWindow::DoubleWord(const winsys::Message&)
{
    if (!FindOfferedFormat(32, CurrentNumber->IsSigned())) {
        ReportError(error_code::FormatNotOffered);
        return;
    }
    ReplaceWidth(32);
    Menu()->MarkWidth(2);
    UpdateFields();
}

// Both signednesses exist at 64 bits, so Quad word is offered for every number.
void MainWindow::QuadWord(const winsys::Message&)
{
    ReplaceWidth(64);
    Menu()->MarkWidth(3);
    UpdateFields();
}
