#pragma once

// A scratch folder removed with everything in it at the end of the test. Paths are UTF-8, as
// the program's own are.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class TempDir {
  public:
    TempDir() {
        namespace fs = std::filesystem;
        std::random_device random;
        // A folder of a new name, created by this test alone: a name taken by another is
        // skipped.
        for (;;) {
            const fs::path folder =
                fs::temp_directory_path() / ("morvelan-" + std::to_string(random()));
            if (fs::create_directory(folder)) {
                path_ = folder.u8string();
                break;
            }
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::u8path(path_), ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
