// Replays the profile fuzzer's checked-in corpus through the same property
// check, so the ordinary build (any compiler) keeps those inputs honest.

#include "profile_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Feeds each regular file in the NUBEX_PROFILE_CORPUS_DIR folder, in sorted path order, to
// profile_properties::Check as raw bytes and expects an empty result; a missing or empty folder
// fails the test at once.
TEST(ProfileCorpusReplay, EveryCorpusInputKeepsTheProperties)
{
    const std::filesystem::path directory = NUBEX_PROFILE_CORPUS_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // directory_iterator gives no fixed order, so sorting keeps runs and failure reports
    // repeatable.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no corpus files in " << directory;

    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " << file;
        const std::vector<std::uint8_t> data(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Any non-empty text from Check fails, labelled with the file's name by the trace above.
        EXPECT_EQ(profile_properties::Check(data.data(), data.size()), "");
    }
}

} // namespace
