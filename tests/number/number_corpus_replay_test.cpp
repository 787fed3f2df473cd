// Replays the number fuzzer's checked-in corpus through the same property check,
// so the ordinary build (any compiler) keeps those inputs honest.

#include "corpus_files.h"
#include "number_properties.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberCorpusReplay, EveryCorpusInputKeepsTheProperties)
{
    const auto inputs = corpus_files::Read(NUBEX_NUMBER_CORPUS_DIR);
    ASSERT_FALSE(inputs.empty()) << "no corpus files in " << NUBEX_NUMBER_CORPUS_DIR;
    for (const auto& [name, data] : inputs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(number_properties::Check(data.data(), data.size()), "");
    }
}

} // namespace
