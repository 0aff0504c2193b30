/*
 * Gives each test a private temporary folder that disappears with its object, and helpers that
 * write, read and list whole files. Tests build paths with the folder's slash operator and hand
 * them to Put and Get, then compare the returned bytes or the sorted Names.
 */
#pragma once
// A fresh folder per test and small helpers to put bytes and odd things in it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kerumina::testing {

using Bytes = std::vector<std::uint8_t>;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kerumina-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer itself, so the pattern must be a writable
        // string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void Put(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

inline std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory order is unspecified; sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kerumina::testing
