#pragma once

// The properties the number readers keep for any input, shared by the fuzzer
// and by the corpus replay in the test suite.
//
// Input: one selector byte (class, reader and starting value: class + 7 *
// base + 21 * start), then the text, cut to the longest readable length and
// zero-terminated.
//  - reading never crashes;
//  - a refused text leaves the value exactly as it was;
//  - the outcome does not depend on the value held before;
//  - the signed and the unsigned class of one width read it alike;
//  - an accepted value, written in every base, fits the class's text length
//    and reads back as the same value.

#include "number/number.h"
#include "number/number_formats.h"
#include "number_by_base.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace number_properties {

using number_by_base::Read;
using number_by_base::Write;

// Every class, offered to the user or not, by its place in the format table.
inline constexpr int ClassCount = static_cast<int>(NumberFormats.size());

inline std::unique_ptr<Number> MakeNumber(int index, const RawValue& raw)
{
    return NumberFormats[static_cast<std::size_t>(index)].make(raw);
}

// The class of the same width and the other signedness; the double word has
// none and stands for itself.
inline int SiblingOf(int index)
{
    const NumberFormat& format = NumberFormats[static_cast<std::size_t>(index)];
    const NumberFormat* sibling = FindFormat(format.bits, !format.isSigned);
    return sibling ? static_cast<int>(sibling - NumberFormats.data()) : index;
}

inline RawValue RawOf(std::uint64_t pattern)
{
    RawValue raw {};
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint8_t>(pattern >> (8 * i));
    return raw;
}

// Everything a number shows of itself: its raw value and its hexadecimal text.
struct Snapshot {
    RawValue raw {};
    char hex[NumberTextBufferSize] {};

    explicit Snapshot(const Number& number)
    {
        number.GetValue(raw);
        number.ToHexadecimal(hex);
    }
    bool operator==(const Snapshot& other) const
    {
        return raw == other.raw && std::strcmp(hex, other.hex) == 0;
    }
};

// Returns an empty string when every property holds, else what failed.
inline std::string Check(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    // Thirteen starting values: selectors 252 to 255 reach the last one.
    static constexpr std::uint64_t Starts[] = { 0x0000000000000000u, 0xFFFFFFFFFFFFFFFFu,
        0xD4B2860F9C3A5E71u, 0x8000000080000000u, 0x7FFFFFFFFFFFFFFFu, 0x0000000000008000u,
        0x0000000000000080u, 0x000000000000FFFFu, 0x76543210FEDCBA98u, 0xC3C3C3C33C3C3C3Cu,
        0x00000000FFFFFFFFu, 0x8000000000000000u, 0x0123456712345678u };
    const int selector = data[0];
    const int classIndex = selector % ClassCount;
    const auto base = static_cast<NumberBase>(selector / ClassCount % 3);
    const std::uint64_t start = Starts[static_cast<std::size_t>(selector / (3 * ClassCount))];

    char text[LongestReadableText + 1] = {};
    const std::size_t length =
        size - 1 < static_cast<std::size_t>(LongestReadableText) ? size - 1 : LongestReadableText;
    std::memcpy(text, data + 1, length);

    const auto number = MakeNumber(classIndex, RawOf(start));
    const Snapshot before(*number);
    const bool accepted = Read(*number, base, text);
    const Snapshot after(*number);
    if (!accepted) {
        if (!(after == before))
            return "a refused text changed the value";
    }

    // The same text read from another starting value, and by the other
    // signedness of the width.
    const RawValue otherRaw = RawOf(~start);
    const auto other = MakeNumber(classIndex, otherRaw);
    const bool otherAccepted = Read(*other, base, text);
    if (otherAccepted != accepted)
        return "the outcome depends on the value held before";
    const auto sibling = MakeNumber(SiblingOf(classIndex), otherRaw);
    if (Read(*sibling, base, text) != accepted)
        return "the other signedness of the width decided otherwise";
    if (!accepted)
        return {};
    if (!(Snapshot(*other) == after))
        return "the value read depends on the value held before";
    RawValue siblingRaw {};
    sibling->GetValue(siblingRaw);
    if (siblingRaw != after.raw)
        return "the other signedness of the width read another value";

    for (const NumberBase writeBase :
        { NumberBase::Binary, NumberBase::Decimal, NumberBase::Hexadecimal }) {
        char written[NumberTextBufferSize + 8];
        std::memset(written, '#', sizeof written);
        Write(*number, writeBase, written);
        const std::size_t maxLength = static_cast<std::size_t>(number->MaxTextLength(writeBase));
        if (std::memchr(written, '\0', maxLength + 1) == nullptr)
            return "a written text is longer than MaxTextLength";
        for (std::size_t i = maxLength + 1; i < sizeof written; ++i) {
            if (written[i] != '#')
                return "a writer wrote beyond MaxTextLength + 1 characters";
        }
        const auto reread = MakeNumber(classIndex, otherRaw);
        const Snapshot rereadBefore(*reread);
        const bool rereadAccepted = Read(*reread, writeBase, written);
        // The double word's decimal reader bounds the magnitude by 2147483647:
        // the most negative double word is written as "-2147483648" and
        // refused back. Every text of the other classes reads back.
        const bool mostNegative = writeBase == NumberBase::Decimal && number->BitCount() == 32 &&
            after.raw == RawValue { 0x00, 0x00, 0x00, 0x80 };
        if (mostNegative) {
            if (rereadAccepted)
                return "the most negative double word was read back in decimal";
            if (!(Snapshot(*reread) == rereadBefore))
                return "a refused written text changed the value";
            continue;
        }
        if (!rereadAccepted)
            return std::string("a written text was refused: ") + written;
        if (!(Snapshot(*reread) == after))
            return std::string("a written text read back as another value: ") + written;
    }
    return {};
}

} // namespace number_properties
