#pragma once

// What every command of morvelan-cli shares: the options, the position file (a saved game:
// the side to move, then the contents of the points labelled 0 to 44) and a game set up on it.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Platform.h"
#include "session/GameSession.h"

// A bad file or option: reported on one line of stderr, exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CliArguments {
    std::string command;
    std::vector<std::string> positional;
    int velaMatch = 0;
    int velaRestriction = 0;
    char velaSide = 'b';
    bool beginner = true;
    std::map<std::string, std::string> extra;  // command-specific options, e.g. --variant
    bool scores = false;
};

// Parses the command line. flagOptions are options without a value; valueOptions take one.
CliArguments ParseArguments(int argc, char** argv);

// Messages of the game go to stderr; the command line never waits for an answer.
class CliPlatform : public SilentPlatform {
  public:
    void ShowMessage(const std::string& text, const std::string& caption, Owner owner) override;
};

// A game without a window and without a log, set up on a position file.
struct CliGame {
    explicit CliGame(const CliArguments& args);
    void Load(const std::string& path);

    CliPlatform platform;
    Board board;
    GameSession session{board, platform};
};

int ParseInt(const std::string& text, const std::string& what);
