// The Format menu: a change of format builds a new number of the target
// class from the old one's raw value and replaces the current number. The
// bit pattern carries over: narrowing keeps the low bits, widening fills
// with zeros, a change of signedness reads the same bits anew.

#include "mainwindow/main_window.h"
#include "menus/main_menu.h"
#include "number/current_number.h"
#include "resources/error_codes.h"

#include <memory>

namespace {

// A number of the given width and signedness, built from raw.
std::unique_ptr<Number> MakeNumber(int bits, bool isSigned, const RawValue& raw)
{
    switch (bits) {
    case 8:
        return isSigned ? std::unique_ptr<Number>(std::make_unique<SignedByteNumber>(raw))
                        : std::make_unique<UnsignedByteNumber>(raw);
    case 16:
        return isSigned ? std::unique_ptr<Number>(std::make_unique<SignedWordNumber>(raw))
                        : std::make_unique<UnsignedWordNumber>(raw);
    default:
        return std::make_unique<DoubleWordNumber>(raw);
    }
}

// Replaces the current number by one of another class with the same bits.
void ReplaceCurrentNumber(int bits, bool isSigned)
{
    RawValue raw {}; // widening reads zeros above the old width
    CurrentNumber->GetValue(raw);
    CurrentNumber = MakeNumber(bits, isSigned, raw);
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
    // There is no unsigned double word; the menu never offers this.
    if (CurrentNumber->BitCount() == 32) {
        ReportError(error_code::FormatNotOffered);
        return;
    }
    ReplaceCurrentNumber(CurrentNumber->BitCount(), false);
    Menu()->MarkSignedness(false);
    UpdateFields();
}

void MainWindow::Byte(const winsys::Message&)
{
    const int bits = CurrentNumber->BitCount();
    if (bits != 8)
        ReplaceCurrentNumber(8, bits == 32 || CurrentNumber->IsSigned());
    Menu()->MarkWidth(0);
    UpdateFields();
}

void MainWindow::Word(const winsys::Message&)
{
    const int bits = CurrentNumber->BitCount();
    if (bits != 16)
        ReplaceCurrentNumber(16, bits == 32 || CurrentNumber->IsSigned());
    Menu()->MarkWidth(1);
    UpdateFields();
}

void MainWindow::DoubleWord(const winsys::Message&)
{
    if (!CurrentNumber->IsSigned()) {
        ReportError(error_code::FormatNotOffered);
        return;
    }
    if (CurrentNumber->BitCount() != 32)
        ReplaceCurrentNumber(32, true);
    Menu()->MarkWidth(2);
    UpdateFields();
}
