#pragma once

// Helpers shared by the records tests: a scratch folder, files written and read byte for
// byte, and logs built from line texts. Paths and names are UTF-8, as the program's are.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "records/GameLog.h"

// A folder of its own for one test, removed with its contents at the end.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::current_path() /
                ("records-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return path_.u8string(); }
    std::string File(const std::string& name) const {
        return (path_ / std::filesystem::u8path(name)).u8string();
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(std::filesystem::u8path(File(name)), std::ios::binary) << bytes;
        return File(name);
    }
    // The names of the entries of the folder, in no particular order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().u8string());
        return names;
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of a log holding these lines (UTF-8 texts without line end), each stored as the
// program stores it: Windows-1252, ending in CR CR LF, or in plain CR LF when asked.
inline std::string LogBytes(std::initializer_list<std::string> lines, bool plainCrLf = false) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += GameLog::ToWindows1252(line) + (plainCrLf ? "\r\n" : "\r\r\n");
    return bytes;
}
