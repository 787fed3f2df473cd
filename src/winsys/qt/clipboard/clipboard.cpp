#include "winsys/clipboard.h"

#include "winsys/faults.h"
#include "winsys/qt/clipboard/clipboard_offer.h"
#include "winsys/qt/clipboard/keyboard_focus.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace winsys {

// A block always has at least one byte, so a successful lock never yields
// null, not even for a zero-size request.
struct MemoryBlock {
    explicit MemoryBlock(std::size_t size)
        : bytes(std::make_unique<char[]>(std::max<std::size_t>(size, 1)))
        , size(size)
    {
    }

    std::unique_ptr<char[]> bytes; // value-initialised: all zero
    std::size_t size;
    int locks = 0;
};

namespace {

// The open/closed state is the process's own: Qt's clipboard has no notion of
// opening, so these steps bracket the calls on QClipboard.
bool isOpen = false;
// Blocks handed out by GetClipboardText; they live until the clipboard closes.
std::vector<std::unique_ptr<MemoryBlock>> lent;

// Without a QGuiApplication there is no clipboard to talk to.
QClipboard* SystemClipboard()
{
    return qGuiApp ? QGuiApplication::clipboard() : nullptr;
}

bool IsLent(const MemoryBlock* block)
{
    return std::any_of(
        lent.begin(), lent.end(), [block](const auto& owned) { return owned.get() == block; });
}

} // namespace

// Qt owns the system selection through a window of its own, so the owner
// window has no part in it; it is accepted so callers name who asks.
bool OpenClipboard([[maybe_unused]] WindowHandle owner)
{
    // The system is asked every time, so a strike is used up even by a call
    // that would fail anyway.
    if (FaultStrikes(Fault::ClipboardOpen) || isOpen)
        return false;
    AwaitKeyboardFocusForClipboard();
    isOpen = true;
    return true;
}

void EmptyClipboard()
{
    QClipboard* clipboard = SystemClipboard();
    if (!isOpen || !clipboard)
        return;
    clipboard->clear(QClipboard::Clipboard);
    ForgetClipboardOffer();
}

MemoryBlock* AllocateMemory(std::size_t size)
{
    if (FaultStrikes(Fault::ClipboardAllocate))
        return nullptr;
    return new MemoryBlock(size);
}

char* LockMemory(MemoryBlock* block)
{
    if (!block || FaultStrikes(Fault::ClipboardLock))
        return nullptr;
    ++block->locks;
    return block->bytes.get();
}

void UnlockMemory(MemoryBlock* block)
{
    if (block && block->locks > 0)
        --block->locks;
}

void FreeMemory(MemoryBlock* block)
{
    if (!block || IsLent(block))
        return;
    delete block;
}

void SetClipboardText(MemoryBlock* block)
{
    // Qt copies the text, so the clipboard has no further use for the block
    // once the text is published.
    const std::unique_ptr<MemoryBlock> owned(block);
    QClipboard* clipboard = SystemClipboard();
    if (!owned || !isOpen || !clipboard)
        return;
    const char* bytes = owned->bytes.get();
    const std::size_t length = strnlen(bytes, owned->size);
    clipboard->setText(
        QString::fromUtf8(bytes, static_cast<qsizetype>(length)), QClipboard::Clipboard);
    ForgetClipboardOffer();
}

MemoryBlock* GetClipboardText(std::size_t maximumCharacters)
{
    QClipboard* clipboard = SystemClipboard();
    if (!isOpen || !clipboard)
        return nullptr;
    const std::optional<std::string> text = ReadPlainText(*clipboard, maximumCharacters);
    if (!text)
        return nullptr;
    auto block = std::make_unique<MemoryBlock>(text->size() + 1);
    std::memcpy(block->bytes.get(), text->data(), text->size());
    lent.push_back(std::move(block));
    return lent.back().get();
}

bool ClipboardHasText()
{
    QClipboard* clipboard = SystemClipboard();
    return clipboard && !PlainTextFormat(*clipboard).isEmpty();
}

bool CloseClipboard()
{
    const bool failed = FaultStrikes(Fault::ClipboardClose);
    if (!isOpen)
        return false;
    isOpen = false;
    lent.clear();
    return !failed;
}

} // namespace winsys
