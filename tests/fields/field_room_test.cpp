// Every field is wide enough for its longest text: the most digits its
// format allows, each the widest digit of its base, all visible at once with
// the caret behind them, in the desktop's font (and larger or other ones) and
// at any scale factor (the ctest runs set QT_SCALE_FACTOR). The window widens
// with the fields, narrows again when they need less, and nothing comes to
// overlap. Fault pinned: with the
// default font a double word's 32 binary digits did not fit the template's
// width, and "80000000" showed its sign bit scrolled out of view.

#include "field_test.h"

#include "number/current_number.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QStyle>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct FontCase {
    const char* name;
    const char* family;
    int pixels;
    bool bold;
};

struct FormatCase {
    const char* name;
    NumberMaker number;
};

constexpr FontCase Fonts[] = {
    { "DesktopFont", "DejaVu Sans", 12, false },
    { "LargerFont", "DejaVu Sans", 17, false },
    { "BoldFont", "DejaVu Sans", 12, true },
    { "SerifFont", "DejaVu Serif", 13, false },
};

constexpr FormatCase Formats[] = {
    { "SignedByte", [] { return NumberOf<SignedByteNumber>(0); } },
    { "UnsignedByte", [] { return NumberOf<UnsignedByteNumber>(0); } },
    { "SignedWord", [] { return NumberOf<SignedWordNumber>(0); } },
    { "UnsignedWord", [] { return NumberOf<UnsignedWordNumber>(0); } },
    { "DoubleWord", [] { return NumberOf<DoubleWordNumber>(0); } },
    { "SignedQuadWord", [] { return NumberOf<SignedQuadWordNumber>(0); } },
    { "UnsignedQuadWord", [] { return NumberOf<UnsignedQuadWordNumber>(0); } },
};

// The characters a field's texts are made of, in the field's base.
QString DigitsOf(Which which)
{
    switch (which) {
    case Which::Hexadecimal:
        return QStringLiteral("0123456789ABCDEFabcdef");
    case Which::Decimal:
        return QStringLiteral("-0123456789");
    case Which::Binary:
        break;
    }
    return QStringLiteral("01");
}

NumberBase BaseOf(Which which)
{
    switch (which) {
    case Which::Hexadecimal:
        return NumberBase::Hexadecimal;
    case Which::Decimal:
        return NumberBase::Decimal;
    case Which::Binary:
        break;
    }
    return NumberBase::Binary;
}

class FieldRoomTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        desktopFont = QApplication::font();
    }
    void TearDown() override
    {
        FieldTest::TearDown();
        QApplication::setFont(desktopFont);
    }

    static void UseFont(const FontCase& row)
    {
        QFont font(QString::fromLatin1(row.family));
        font.setPixelSize(row.pixels);
        font.setBold(row.bold);
        QApplication::setFont(font);
    }

    // Where the caret stands in the control after a paint, at a position.
    static int CaretX(QLineEdit& edit, int position)
    {
        edit.grab(); // a paint settles the scrolling, as on screen
        edit.setCursorPosition(position);
        // The cursor rectangle reaches a few pixels to either side of the caret.
        return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    }

    // Each text of `length` copies of one digit, caret at the end as after
    // a rewrite: the text is not scrolled (its first digit stands where a
    // single digit's does) and the caret is inside the frame.
    void ExpectWhollyVisible(Which which) const
    {
        QLineEdit& edit = Edit(which);
        const int length = CurrentNumber->MaxTextLength(BaseOf(which));
        ASSERT_EQ(edit.maxLength(), length) << which;
        const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
        edit.setText(QStringLiteral("0"));
        const int textStart = CaretX(edit, 0);
        for (QChar digit : DigitsOf(which)) {
            edit.setText(QString(length, digit));
            const int end = CaretX(edit, length);
            const int start = CaretX(edit, 0);
            EXPECT_EQ(start, textStart)
                << which << ": the first '" << digit.toLatin1() << "' is scrolled out of view";
            EXPECT_LT(end, edit.width() - frame)
                << which << ": the caret behind '" << digit.toLatin1() << "'s";
        }
    }

    // The fields lie inside the window and overlap no other control.
    void ExpectNothingOverlaps() const
    {
        QWidget* client = Edit(Which::Binary).parentWidget();
        ASSERT_NE(client, nullptr);
        EXPECT_GE(client->window()->width(), client->width());
        for (Which which : AllFields) {
            const QRect field = Edit(which).geometry();
            EXPECT_TRUE(client->rect().contains(field)) << which << " leaves the window";
            for (QWidget* other : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != &Edit(which) && other->isVisible()) {
                    EXPECT_FALSE(field.intersects(other->geometry()))
                        << which << " overlaps " << other->metaObject()->className() << " "
                        << other->property("text").toString().toStdString();
                }
            }
        }
    }

    QFont desktopFont;
};

class FieldRoomRowTest : public FieldRoomTest,
                         public testing::WithParamInterface<std::tuple<FontCase, FormatCase>> { };

TEST_P(FieldRoomRowTest, LongestTextOfEveryFieldIsWhollyVisible)
{
    UseFont(std::get<0>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(Open(std::get<1>(GetParam()).number()));
    for (Which which : AllFields)
        ExpectWhollyVisible(which);
    ExpectNothingOverlaps();
}

INSTANTIATE_TEST_SUITE_P(FontsAndFormats, FieldRoomRowTest,
    testing::Combine(testing::ValuesIn(Fonts), testing::ValuesIn(Formats)), [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The window's width follows the format each time: wider for a double
// word's 32 binary digits, wider still for a quad word's 64, back to the
// template's width (and the fields to their template widths) once the format
// needs no more. Fault pinned: the window kept its widest width after a
// double word.
TEST_F(FieldRoomTest, WindowWidthFollowsTheFormat)
{
    struct Step {
        const char* name;
        NumberMaker number;
        int wideness; // 0 the template's width, 1 a double word's, 2 a quad word's
    };
    const Step steps[] = {
        { "DoubleWord", [] { return NumberOf<DoubleWordNumber>(0x80000000u); }, 1 },
        { "BackToWord", [] { return NumberOf<SignedWordNumber>(0); }, 0 },
        { "DoubleWordAgain", [] { return NumberOf<DoubleWordNumber>(0); }, 1 },
        { "Byte", [] { return NumberOf<UnsignedByteNumber>(0xFF); }, 0 },
        { "QuadWord", [] { return NumberOf<SignedQuadWordNumber>(1ull << 63); }, 2 },
        { "DoubleWordFromQuadWord", [] { return NumberOf<DoubleWordNumber>(0); }, 1 },
        { "UnsignedQuadWord", [] { return NumberOf<UnsignedQuadWordNumber>(~0ull); }, 2 },
        { "ByteFromQuadWord", [] { return NumberOf<SignedByteNumber>(0); }, 0 },
        { "Word", [] { return NumberOf<UnsignedWordNumber>(0); }, 0 },
    };
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0)));
    QWidget* frame = window->Frame();
    const int templateWidth = frame->width();
    std::vector<int> templateFieldWidths;
    for (Which which : AllFields)
        templateFieldWidths.push_back(Edit(which).width());
    std::optional<int> doubleWordWidth;

    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CurrentNumber = step.number();
        window->UpdateFields();
        for (Which which : AllFields)
            ExpectWhollyVisible(which);
        ExpectNothingOverlaps();
        if (step.wideness == 1) {
            EXPECT_GT(frame->width(), templateWidth);
            doubleWordWidth = frame->width();
            continue;
        }
        if (step.wideness == 2) {
            ASSERT_TRUE(doubleWordWidth.has_value());
            EXPECT_GT(frame->width(), *doubleWordWidth);
            continue;
        }
        EXPECT_EQ(frame->width(), templateWidth);
        std::vector<int> fieldWidths;
        for (Which which : AllFields)
            fieldWidths.push_back(Edit(which).width());
        EXPECT_EQ(fieldWidths, templateFieldWidths);
    }
}

// The scaled runs really run scaled.
TEST_F(FieldRoomTest, RunsAtTheScaleFactorAsked)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0)));
    const char* asked = std::getenv("QT_SCALE_FACTOR");
    EXPECT_DOUBLE_EQ(Edit(Which::Binary).devicePixelRatioF(), asked ? std::atof(asked) : 1.0);
}

} // namespace
