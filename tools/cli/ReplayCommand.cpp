// morvelan-cli replay LOGFILE LINE [--variant 0|1]: the log replay's selection of line LINE
// (counted from 0) on a fresh initial layout of the variant, printed as
//   board: the 45 contents in label order
//   state: S or O (S when no move or undo line set it)
//   shown: ORIGIN DESTINATION CAPTURED PATH (labels, '-' for no point or an empty list, lists
//          comma-separated in list order)

#include <cstdio>
#include <string>
#include <vector>

#include "records/LogReplay.h"
#include "tools/cli/CliPosition.h"

namespace {

constexpr const char* kUsage = "usage: morvelan-cli replay LOGFILE LINE [--variant 0|1]";

std::string Label(const BoardPoint* p) {
    return p ? std::to_string(p->index) : "-";
}

std::string LabelList(const std::vector<BoardPoint*>& points) {
    if (points.empty()) return "-";
    std::string text;
    for (const BoardPoint* p : points) text += (text.empty() ? "" : ",") + Label(p);
    return text;
}

}  // namespace

int Replay(const CliArguments& args) {
    if (args.positional.size() != 2) throw UsageError(kUsage);
    const std::string& path = args.positional[0];
    const int line = ParseInt(args.positional[1], "line");
    LogReplay replay;
    if (!replay.Open(path)) throw UsageError("cannot read log file: " + path);
    const int count = static_cast<int>(replay.Lines().size());
    if (line >= count)
        throw UsageError("no line " + std::to_string(line) + ": the log has " +
                         std::to_string(count) + " lines");

    CliGame game(args);
    const auto variant = args.extra.find("variant");
    game.session.middleRowVariant = variant != args.extra.end() && variant->second == "1";
    ShownMove shown;
    const LogReplay::Selection selection = replay.Select(line, game.session.rules, shown);

    std::string contents;
    for (const BoardPoint* p : game.board.byIndex) contents += p->content;
    std::printf("board: %s\nstate: %c\nshown: %s %s %s %s\n", contents.c_str(),
                selection.state != 0 ? selection.state : 'S', Label(shown.origin).c_str(),
                Label(shown.destination).c_str(), LabelList(shown.captured).c_str(),
                LabelList(shown.path).c_str());
    return 0;
}
