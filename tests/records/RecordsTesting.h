#pragma once

// Helpers shared by the records tests: a scratch folder, files written byte for byte, logs
// built from line texts, and point labels of the shown move.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/Board.h"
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
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

  private:
    std::filesystem::path path_;
};

// The bytes of a log holding these lines (UTF-8 texts without line end), each stored as the
// program stores it: Windows-1252, ending in CR CR LF, or in plain CR LF when asked.
inline std::string LogBytes(std::initializer_list<std::string> lines, bool plainCrLf = false) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += GameLog::ToWindows1252(line) + (plainCrLf ? "\r\n" : "\r\r\n");
    return bytes;
}

inline int LabelOf(const BoardPoint* p) {
    return p ? p->index : -1;
}

inline std::vector<int> LabelsOf(const std::vector<BoardPoint*>& points) {
    std::vector<int> labels;
    for (const BoardPoint* p : points) labels.push_back(LabelOf(p));
    return labels;
}

// Labels the points as a half turn of the board leaves them, contents left alone: the point at
// place i bears label 44 - i, and byIndex follows.
inline void TurnLabelsHalfRound(Board& board) {
    int place = 0;
    Board::ForEachByPlace(board.root, [&](BoardPoint* p) {
        const int label = kPointCount - 1 - place++;
        p->index = static_cast<std::int16_t>(label);
        board.byIndex[static_cast<std::size_t>(label)] = p;
    });
}
