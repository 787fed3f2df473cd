/*
 * Wraps another Number and forwards each call to it unchanged, except that SetBit first appends
 * its (index, on) pair to calls, which tests read through SetBitCalls. The wrapper owns the inner
 * number. Only SetBit is recorded, so bits changed by SetValue, Increment, Clear or the From
 * parsers do not appear in the list.
 */
#include "recording_number.h"

RecordingNumber::RecordingNumber(std::unique_ptr<Number> inner)
    : inner(std::move(inner))
{
}

void RecordingNumber::SetValue(const RawValue& raw)
{
    inner->SetValue(raw);
}

void RecordingNumber::SetBit(std::uint8_t index, bool on)
{
    // Recorded before forwarding, so the call is listed whatever the inner SetBit does with it.
    calls.emplace_back(index, on);
    inner->SetBit(index, on);
}

bool RecordingNumber::FromBinary(const char* text)
{
    return inner->FromBinary(text);
}
bool RecordingNumber::FromDecimal(const char* text)
{
    return inner->FromDecimal(text);
}
bool RecordingNumber::FromHexadecimal(const char* text)
{
    return inner->FromHexadecimal(text);
}
void RecordingNumber::GetValue(RawValue& raw) const
{
    inner->GetValue(raw);
}
bool RecordingNumber::GetBit(std::uint8_t index) const
{
    return inner->GetBit(index);
}
void RecordingNumber::ToBinary(char* text) const
{
    inner->ToBinary(text);
}
void RecordingNumber::ToDecimal(char* text) const
{
    inner->ToDecimal(text);
}
void RecordingNumber::ToHexadecimal(char* text) const
{
    inner->ToHexadecimal(text);
}
void RecordingNumber::Increment(std::uint16_t n)
{
    inner->Increment(n);
}
void RecordingNumber::Decrement(std::uint16_t n)
{
    inner->Decrement(n);
}
void RecordingNumber::Clear()
{
    inner->Clear();
}
std::uint8_t RecordingNumber::BitCount() const
{
    return inner->BitCount();
}
std::uint8_t RecordingNumber::SizeIndex() const
{
    return inner->SizeIndex();
}
bool RecordingNumber::IsSigned() const
{
    return inner->IsSigned();
}
std::int16_t RecordingNumber::MaxTextLength(NumberBase base) const
{
    return inner->MaxTextLength(base);
}
