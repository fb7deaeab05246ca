// The log of a finished game is complete on disk while its end is announced: the lines written
// after its last move line (an undo, a level line) are there too, whichever way the game ended.

#include <functional>

#include "tests/session/SessionTesting.h"

namespace {

// Side a's last piece on 22, side b's on 40: 40 -> 31 takes it.
constexpr BoardRows kLastPieceRows = {".........", ".........", "....a....", ".........",
                                      "....b...."};

constexpr const char* kGameEndCaption = "Fin du jeu";
// The computer's own endings have no caption.
constexpr const char* kNoMoveLeft = "Plus aucun mouvement possible!";

using GameEndLog = SessionTest;

TEST_F(GameEndLog, IsOnDiskWhileTheEndIsAnnounced) {
    const struct {
        const char* name;
        std::function<void(TestSession&)> lastLineThenEnd;
        std::string lastLine;
    } cases[] = {
        {"the person takes the last piece",
         [](TestSession& t) {
             t.PlayAgainstTheComputer();
             t.Place(kLastPieceRows, Side::B);
             t.platform.Answer(true);
             t.Do(Command::Level);
             t.Drag(40, 31);
         },
         // The winning move's line, written before the message as every move's is.
         "joueur b: 40->31:22,"},
        {"the computer has no move",
         [](TestSession& t) {
             t.Drag(31, 22);
             t.Do(Command::UndoMove);
             t.Do(Command::FirstMove);
             t.choices.push_back(NoMoveChoice());
             t.Do(Command::AgainstComputer);
             t.FinishComputerTurn();
         },
         kUndoLine},
        {"a loaded position is already over",
         [](TestSession& t) {
             t.PlayAgainstTheComputer();
             t.platform.Answer(false);
             t.Do(Command::Level);
             const std::string path = t.logs.File("empty.mvl");
             WriteFileBytes(path, "b" + std::string(kPointCount, 'V'));
             t.platform.ChooseNext(path);
             t.Do(Command::Load);
         },
         // The loaded position's own log, which the message names.
         "position: b" + std::string(kPointCount, 'V')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        const std::string finishedLog = t.LogPath();
        // The last line of the finished game's log on disk as the end is announced: the log the
        // message names, or the game's when it names none.
        std::vector<std::string> lastOnDisk;
        t.platform.onMessage = [&](const FakePlatform::Message& message) {
            if (message.caption != kGameEndCaption && message.text.rfind(kNoMoveLeft, 0) != 0)
                return;
            std::string named = finishedLog;
            if (const auto open = message.text.find('('); open != std::string::npos)
                named = message.text.substr(open + 1, message.text.find(')', open) - open - 1);
            const std::vector<std::string> lines = SplitLog(ReadBytes(named));
            lastOnDisk.push_back(lines.empty() ? std::string() : lines.back());
        };
        c.lastLineThenEnd(t);
        EXPECT_EQ(lastOnDisk, std::vector<std::string>{c.lastLine});
        EXPECT_NE(t.LogPath(), finishedLog);
    }
}

}  // namespace
