#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Debug.hpp"

namespace gb::fuzz {

/// A scratch folder for one fuzzing process, removed when it ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& what) {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("gb-fuzz-" + what + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
        Debug::SetQuiet(true);  // millions of refusals would drown the fuzzer's own report
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace gb::fuzz
