// A fuzzer's checked-in corpus as the ordinary tests replay it: every regular
// file of a folder, in name order, with its bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace corpus_files {

using Input = std::pair<std::string, std::vector<std::uint8_t>>;

// The folder's inputs; empty when it holds none or cannot be read.
inline std::vector<Input> Read(const std::filesystem::path& directory)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Input> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(file.filename().string(),
            std::vector<std::uint8_t>(
                std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return inputs;
}

} // namespace corpus_files
