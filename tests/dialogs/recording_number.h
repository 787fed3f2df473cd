#pragma once

// A number that behaves as the number it wraps and writes down every
// SetBit it is asked for, in order.

#include "number/number.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class RecordingNumber final : public Number {
public:
    explicit RecordingNumber(std::unique_ptr<Number> inner);

    // (bit, on) of each SetBit so far, oldest first.
    const std::vector<std::pair<std::uint8_t, bool>>& SetBitCalls() const { return calls; }

    void SetValue(const RawValue& raw) override;
    void SetBit(std::uint8_t index, bool on) override;
    bool FromBinary(const char* text) override;
    bool FromDecimal(const char* text) override;
    bool FromHexadecimal(const char* text) override;
    void GetValue(RawValue& raw) const override;
    bool GetBit(std::uint8_t index) const override;
    void ToBinary(char* text) const override;
    void ToDecimal(char* text) const override;
    void ToHexadecimal(char* text) const override;
    void Increment(std::uint16_t n) override;
    void Decrement(std::uint16_t n) override;
    void Clear() override;
    std::uint8_t BitCount() const override;
    std::uint8_t SizeIndex() const override;
    bool IsSigned() const override;
    std::int16_t MaxTextLength(NumberBase base) const override;

private:
    std::unique_ptr<Number> inner;
    std::vector<std::pair<std::uint8_t, bool>> calls;
};
