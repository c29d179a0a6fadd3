/*
 * Creates a randomly named folder under the system temp path, deletes it with its contents at
 * scope end, and reads and writes files as raw bytes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace gb::test {

/// A throw-away folder for the files of one test.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("gb-services-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root);
    }
    ~TempDir() {
        // With an error_code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The path of `relative` inside the folder.
    std::string Path(const std::string& relative) const { return (root / relative).string(); }
    const std::filesystem::path& Root() const { return root; }

    static std::string ReadFile(const std::string& path) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path root;
};

}  // namespace gb::test
