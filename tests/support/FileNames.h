#pragma once
// The names of the files in a folder, sorted: what a save left behind.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> SortedFileNames(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}
