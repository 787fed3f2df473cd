// libFuzzer entry for the profile file's text: see profile_properties.h.

#include "profile_properties.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string failure = profile_properties::Check(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "profile property failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
