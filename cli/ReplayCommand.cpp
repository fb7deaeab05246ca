// morvelan-cli replay LOGFILE LINE [--variant 0|1]: the log replay's selection of line LINE
// (counted from 0; the log's line count stands for the end of the log, after its last line) on a
// fresh initial layout of the variant, or on the log's position line when it has one, printed as
//   board: the 45 contents in label order
//   state: S or O (S when no move or undo line set it, or when line LINE is a move line that
//          cannot be read)
//   shown: ORIGIN DESTINATION CAPTURED PATH (labels, '-' for no point or an empty list, lists
//          comma-separated in list order)

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "board/Game.h"
#include "cli/CliPosition.h"
#include "records/LogReplay.h"

namespace {

constexpr const char* kUsage = "usage: morvelan-cli replay LOGFILE LINE [--variant 0|1]";

std::string Label(std::optional<int> label) {
    return label ? std::to_string(*label) : "-";
}

std::string LabelList(const std::vector<int>& labels) {
    if (labels.empty()) return "-";
    std::string text;
    for (int label : labels) text += (text.empty() ? "" : ",") + std::to_string(label);
    return text;
}

// The board view's state letter after the selection.
char StateLetter(ReplayState state) {
    return state == ReplayState::ShowingMove ? 'O' : 'S';
}

}  // namespace

int Replay(const CliArguments& args) {
    if (args.positional.size() != 2) throw UsageError(kUsage);
    const std::string& path = args.positional[0];
    const int line = ParseInt(args.positional[1], "line");
    LogReplay replay;
    if (!replay.Open(path)) throw UsageError("cannot read log file: " + path);
    const int count = static_cast<int>(replay.Lines().size());
    if (line > count)
        throw UsageError("no line " + std::to_string(line) + ": the log has " +
                         std::to_string(count) + " lines");

    const ReplayView view = replay.Select(line, Position(), MiddleRowVariant(args));
    const Position& position = view.position;
    const ReplayedMove& shown = view.shown;

    std::string contents;
    for (int label = 0; label < kPointCount; ++label)
        contents += Letter(position.At(position.PointLabelled(label)));
    std::printf("board: %s\nstate: %c\nshown: %s %s %s %s\n", contents.c_str(),
                StateLetter(view.state), Label(shown.origin).c_str(),
                Label(shown.destination).c_str(), LabelList(shown.captured).c_str(),
                LabelList(shown.path).c_str());
    return 0;
}
