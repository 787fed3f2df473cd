#pragma once

// The properties the number readers keep for any input, shared by the fuzzer
// and by the corpus replay in the test suite.
//
// Input: one selector byte (class, reader and starting value), then the text,
// cut to the longest readable length and zero-terminated.
//  - reading never crashes;
//  - a refused text leaves the value exactly as it was;
//  - the outcome does not depend on the value held before;
//  - an accepted value, written in every base, fits the class's text length
//    and reads back as the same value.

#include "number/number.h"
#include "number_by_base.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace number_properties {

using number_by_base::Read;
using number_by_base::Write;

inline std::unique_ptr<Number> MakeNumber(int index, const RawValue& raw)
{
    switch (index) {
    case 0:
        return std::make_unique<SignedByteNumber>(raw);
    case 1:
        return std::make_unique<UnsignedByteNumber>(raw);
    case 2:
        return std::make_unique<SignedWordNumber>(raw);
    case 3:
        return std::make_unique<UnsignedWordNumber>(raw);
    default:
        return std::make_unique<DoubleWordNumber>(raw);
    }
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
    static constexpr std::uint32_t Starts[] = { 0x00000000u, 0xFFFFFFFFu, 0x9C3A5E71u, 0x80000000u,
        0x7FFFFFFFu, 0x00008000u, 0x00000080u, 0x12345678u, 0xA5A5A5A5u, 0x0000FFFFu, 0x000000FFu,
        0x5A5A5A5Au, 0x00000001u, 0xFFFF0000u, 0x01234567u, 0xFEDCBA98u, 0x3C3C3C3Cu, 0xC3C3C3C3u };
    const int selector = data[0];
    const int classIndex = selector % 5;
    const auto base = static_cast<NumberBase>(selector / 5 % 3);
    const std::uint32_t start = Starts[selector / 15 % std::size(Starts)];

    char text[LongestReadableText + 1] = {};
    const std::size_t length =
        size - 1 < static_cast<std::size_t>(LongestReadableText) ? size - 1 : LongestReadableText;
    std::memcpy(text, data + 1, length);

    const RawValue startRaw { static_cast<std::uint8_t>(start),
        static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start >> 16),
        static_cast<std::uint8_t>(start >> 24) };
    const auto number = MakeNumber(classIndex, startRaw);
    const Snapshot before(*number);
    const bool accepted = Read(*number, base, text);
    const Snapshot after(*number);
    if (!accepted) {
        if (!(after == before))
            return "a refused text changed the value";
    }

    // The same text read from another starting value.
    const RawValue otherRaw { static_cast<std::uint8_t>(~start),
        static_cast<std::uint8_t>(~start >> 8), static_cast<std::uint8_t>(~start >> 16),
        static_cast<std::uint8_t>(~start >> 24) };
    const auto other = MakeNumber(classIndex, otherRaw);
    const bool otherAccepted = Read(*other, base, text);
    if (otherAccepted != accepted)
        return "the outcome depends on the value held before";
    if (!accepted)
        return {};
    if (!(Snapshot(*other) == after))
        return "the value read depends on the value held before";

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
        // The decimal reader bounds the magnitude by 2147483647: the most
        // negative double word is written as "-2147483648" and refused back.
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
