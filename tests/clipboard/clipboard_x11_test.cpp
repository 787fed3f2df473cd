// ClipboardText on a real X server, exchanging text with xclip as the other
// program: what the program puts is what xclip reads, and what xclip offers
// is what the program gets. Runs under its own Xvfb (see CMakeLists.txt).

#include "clipboard/clipboard_text.h"

#include "other_program.h"
#include "recording_application.h"
#include "winsys/faults.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winsys::Fault;
using Codes = std::vector<std::int16_t>;

constexpr std::int16_t NoMemory = -2;
constexpr std::int16_t NoText = 6;

constexpr std::uint16_t DisplayMaximum = 33;
constexpr char Untouched = '#';
// How long another program's selection may take to become visible to Qt, on
// a machine busy with other tests too (a wait ends as soon as it is).
constexpr int SettleMilliseconds = 10000;
// How long xclip may take to read our selection.
constexpr int ReadMilliseconds = 5000;

const QString Xclip = QStringLiteral(NUBEX_XCLIP);
const QString Xdotool = QStringLiteral(NUBEX_XDOTOOL);

RecordingApplication& Recorder()
{
    auto* recorder = dynamic_cast<RecordingApplication*>(TheApplication());
    if (!recorder)
        throw std::logic_error("the tests run without their RecordingApplication");
    return *recorder;
}

// Turns the event loop until done() holds or the time is up.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = SettleMilliseconds)
{
    return QTest::qWaitFor(done, milliseconds);
}

std::string LongText()
{
    std::string text;
    while (text.size() < 1000)
        text += "FEDCBA9876543210";
    return text;
}

// Far more than the program reads: xclip sends it in pieces (INCR), of which
// the program takes the first and abandons the rest.
std::string HugeText()
{
    std::string text = "7FFF";
    text.resize(8u << 20, '1');
    return text;
}

// The CLIPBOARD selection as `xclip -o` reads it; nothing when xclip finds no
// text. The program serves the selection from its event loop, so the loop
// keeps turning while xclip waits for the answer.
std::optional<std::string> ReadWithXclip()
{
    QProcess reader;
    reader.start(Xclip, { "-o", "-selection", "clipboard" });
    if (!reader.waitForStarted(ReadMilliseconds)) {
        ADD_FAILURE() << "xclip -o does not start";
        return std::nullopt;
    }
    if (!WaitUntil([&] { return reader.state() == QProcess::NotRunning; }, ReadMilliseconds)) {
        ADD_FAILURE() << "xclip -o did not finish";
        reader.kill();
        reader.waitForFinished();
        return std::nullopt;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return std::nullopt;
    return reader.readAllStandardOutput().toStdString();
}

// A window of the program for the user to click into. Qt takes the X
// selection with the time of the last event it saw; in the program that is the
// key press or click that asked for the copy, so the test clicks first too.
class ClickTarget : public QWidget {
public:
    int Clicks() const { return clicks; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++clicks;
        event->accept();
    }

private:
    int clicks = 0;
};

class X11ClipboardTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        target = new ClickTarget;
        target->setGeometry(0, 0, 160, 120);
        target->show();
        if (!QTest::qWaitForWindowExposed(target))
            ADD_FAILURE() << "the click target never appeared";
    }

    static void TearDownTestSuite()
    {
        delete target;
        target = nullptr;
    }

    // Clicks into the program's window through the X server (XTEST), as a
    // user would, and waits until Qt has handled the click.
    static void ClickLikeTheUser()
    {
        const int before = target->Clicks();
        QProcess xdotool;
        xdotool.start(Xdotool,
            { "mousemove", "--window", QString::number(target->winId()), "20", "20", "click",
                "1" });
        ASSERT_TRUE(xdotool.waitForFinished(ReadMilliseconds)) << "xdotool did not finish";
        ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return target->Clicks() > before; }))
            << "the click never reached the window";
    }

    void SetUp() override
    {
        winsys::DisarmAllFaults();
        Recorder().TakeCodes();
        ASSERT_NO_FATAL_FAILURE(ClickLikeTheUser());
        // Start from a selection nobody owns.
        OtherProgram::Clear();
        ASSERT_TRUE(WaitUntil([] { return !OtherProgram::SeesAnyData(); }))
            << "the CLIPBOARD selection is still owned";
    }

    void TearDown() override
    {
        winsys::DisarmAllFaults();
        StopOwner();
        OtherProgram::Clear();
    }

    // Lets xclip own the CLIPBOARD selection with the data, in the
    // foreground (-quiet) so that it remains our child and can be ended.
    void StartOwner(const QByteArray& data, const QStringList& options = {})
    {
        owner = std::make_unique<QProcess>();
        owner->start(Xclip, QStringList { "-quiet", "-i", "-selection", "clipboard" } + options);
        ASSERT_TRUE(owner->waitForStarted(SettleMilliseconds)) << "xclip -i does not start";
        owner->write(data);
        owner->closeWriteChannel();
    }

    // Ends xclip; the selection then has no owner.
    void StopOwner()
    {
        if (!owner)
            return;
        if (owner->state() != QProcess::NotRunning) {
            owner->kill();
            owner->waitForFinished(SettleMilliseconds);
        }
        owner.reset();
    }

    bool OwnerRunning() const { return owner && owner->state() != QProcess::NotRunning; }

    // What xclip said so far, for the message of a failed assertion.
    std::string OwnerOutput() const
    {
        return owner ? owner->readAllStandardError().toStdString() : std::string();
    }

    // An image file for xclip to offer as image/png.
    QString PngFile()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(0xC0, 0x30, 0x30));
        const QString path = files.filePath("picture.png");
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    static inline ClickTarget* target = nullptr;
    ClipboardText clipboard;
    std::unique_ptr<QProcess> owner;
    QTemporaryDir files;
};

// ---------------------------------------------------------------------------
// Text the program puts, read by xclip.

struct PutCase {
    const char* name;
    std::optional<std::string> former; // text xclip owns beforehand, if any
    std::string text;
    std::vector<Fault> armed;
    Codes codes;
    std::optional<std::string> read; // what xclip then reads; nothing: no text
};

void PrintTo(const PutCase& row, std::ostream* out)
{
    *out << row.name;
}

class X11PutTextTest : public X11ClipboardTest, public testing::WithParamInterface<PutCase> { };

TEST_P(X11PutTextTest, XclipReadsWhatThePutLeft)
{
    const PutCase& row = GetParam();
    if (row.former) {
        StartOwner(QByteArray::fromStdString(*row.former));
        ASSERT_TRUE(WaitUntil([&] { return OtherProgram::Text() == row.former; }))
            << "xclip's text never showed up: " << OwnerOutput();
    }
    ASSERT_NO_FATAL_FAILURE(ClickLikeTheUser());
    for (Fault fault : row.armed)
        winsys::ArmFault(fault, 1);

    clipboard.PutText(row.text.c_str());

    EXPECT_EQ(Recorder().TakeCodes(), row.codes);
    winsys::DisarmAllFaults();
    if (row.former) {
        // xclip quits once another client takes the selection from it.
        EXPECT_TRUE(WaitUntil([&] { return !OwnerRunning(); }))
            << "the former owner kept the selection";
    }
    EXPECT_EQ(ReadWithXclip(), row.read);
}

INSTANTIATE_TEST_SUITE_P(Rows, X11PutTextTest,
    testing::Values(PutCase { "Hexadecimal", std::nullopt, "0x7FFF", {}, {}, "0x7FFF" },
        PutCase { "NegativeDecimal", std::nullopt, "-2147483648", {}, {}, "-2147483648" },
        PutCase { "NonAscii", std::nullopt, "\u22125 \u00D7 2", {}, {}, "\u22125 \u00D7 2" },
        PutCase { "LongText", std::nullopt, LongText(), {}, {}, LongText() },
        PutCase { "EmptyText", std::nullopt, "", {}, {}, "" },
        PutCase { "ReplacesAnotherProgramsText", "former", "1010", {}, {}, "1010" },
        PutCase { "AllocateFailsAndLeavesNoText", "former", "1010", { Fault::ClipboardAllocate },
            { NoMemory }, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Text xclip offers, read by the program.

struct GetCase {
    const char* name;
    std::string text;
    std::uint16_t maximum;
};

void PrintTo(const GetCase& row, std::ostream* out)
{
    *out << row.name;
}

class X11GetTextTest : public X11ClipboardTest, public testing::WithParamInterface<GetCase> { };

TEST_P(X11GetTextTest, GetsWhatXclipOffers)
{
    const GetCase& row = GetParam();
    StartOwner(QByteArray::fromStdString(row.text));
    ASSERT_TRUE(WaitUntil([&] { return OtherProgram::Text() == row.text; }))
        << "xclip's text never showed up: " << OwnerOutput();
    std::string buffer(row.maximum + 1u + 16u, Untouched);

    // What the program remembers of the clipboard lasts until it has handled
    // the X server's notice of the new owner, which may still be queued.
    EXPECT_TRUE(WaitUntil([this] { return !clipboard.IsEmpty(); }));
    const bool written = clipboard.GetText(buffer.data(), row.maximum);

    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
    ASSERT_TRUE(written);
    const std::string expected = row.text.substr(0, row.maximum);
    EXPECT_EQ(buffer.substr(0, expected.size()), expected);
    EXPECT_EQ(buffer[expected.size()], '\0');
    EXPECT_EQ(buffer.find_first_not_of(Untouched, expected.size() + 1), std::string::npos)
        << "bytes behind the terminating zero were written";
    EXPECT_TRUE(OwnerRunning()) << "reading took the selection from xclip";
}

INSTANTIATE_TEST_SUITE_P(Rows, X11GetTextTest,
    testing::Values(GetCase { "Hexadecimal", "0x7FFF", DisplayMaximum },
        GetCase { "NegativeDecimal", "-32768", DisplayMaximum },
        GetCase { "NonAscii", "Gr\u00F6\u00DFe 42", DisplayMaximum },
        GetCase { "ExactlyMaximum", LongText().substr(0, DisplayMaximum), DisplayMaximum },
        GetCase { "FarLongerThanMaximum", LongText(), DisplayMaximum },
        GetCase { "LongTextSmallMaximum", LongText(), 4 },
        GetCase { "HugeTextInPieces", HugeText(), 4 }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A clipboard without text: the program sees it as empty and reports 6.

class X11NoTextTest : public X11ClipboardTest {
protected:
    void ExpectNoText()
    {
        EXPECT_TRUE(clipboard.IsEmpty());
        std::string buffer(DisplayMaximum + 1u, Untouched);
        EXPECT_FALSE(clipboard.GetText(buffer.data(), DisplayMaximum));
        EXPECT_EQ(Recorder().TakeCodes(), Codes { NoText });
        EXPECT_EQ(buffer, std::string(buffer.size(), Untouched)) << "the buffer was written";
    }
};

TEST_F(X11NoTextTest, ImageOnly)
{
    QFile png(PngFile());
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    StartOwner(png.readAll(), { "-t", "image/png" });
    ASSERT_TRUE(WaitUntil([] { return OtherProgram::SeesAnyData(); }))
        << "xclip's image never showed up: " << OwnerOutput();
    ExpectNoText();
    EXPECT_TRUE(OwnerRunning()) << "reading took the selection from xclip";
}

TEST_F(X11NoTextTest, NobodyOwnsTheSelection)
{
    ExpectNoText();
}

TEST_F(X11NoTextTest, OwnerOfTheTextQuit)
{
    StartOwner("0x10");
    ASSERT_TRUE(WaitUntil([] { return OtherProgram::Text() == "0x10"; }))
        << "xclip's text never showed up: " << OwnerOutput();
    ASSERT_TRUE(WaitUntil([this] { return !clipboard.IsEmpty(); }))
        << "the new owner was never noticed";

    StopOwner();
    ASSERT_TRUE(WaitUntil([] { return !OtherProgram::SeesAnyData(); }))
        << "the selection outlived its owner";
    // The program remembers what the clipboard offers until Qt reports the
    // change, which comes with the X server's notice of the owner's end.
    ASSERT_TRUE(WaitUntil([this] { return clipboard.IsEmpty(); }))
        << "the change of owner was never noticed";
    ExpectNoText();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs(
            "clipboard_x11_test needs an X server: run it through ctest or xvfb-run\n", stderr);
        return 1;
    }
    // Qt wants a runtime directory only the user can enter; QTemporaryDir
    // makes it with mode 0700 and removes it on the way out.
    QTemporaryDir runtimeDir;
    if (!runtimeDir.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication qtApplication(argc, argv);
    RecordingApplication application;
    return RUN_ALL_TESTS();
}
