// libFuzzer entry for the number readers: see number_properties.h.

#include "number_properties.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string failure = number_properties::Check(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "number property failed: %s\n", failure.c_str());
        // Aborting turns a broken property into a crash, which libFuzzer reports and saves
        // together with the input that caused it.
        std::abort();
    }
    return 0;
}
