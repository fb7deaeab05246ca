// The game that ended last stays after its end, until the first move of the next game: it can
// be saved as a record, reviewed by the Expert and looked through on the board, read-only;
// "Annuler coup" belongs to the next game.

#include <functional>

#include "records/GameRecord.h"
#include "records/SavedGame.h"
#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

// Side b takes 16, side a steps, side b takes a's last piece: three moves, b wins.
constexpr BoardRows kStart = {".........", ".......a.", ".a.......", ".......b.", "b........"};
constexpr BoardRows kAfterFirst = {".........", ".........", ".a.....b.", ".........", "b........"};
constexpr BoardRows kEnd = {".........", ".........", ".......b.", "b........", "........."};
const Strings kMoves = {"joueur b: 34->25:16,", "joueur a: 19->18:", "joueur b: 36->27:18,"};

class FinishedGame : public SessionTest {
  public:
    FinishedGame() {
        session.SetReviewFunction([this](const ReviewedGame& game,
                                         std::shared_ptr<const computer_detail::EndgameTables>,
                                         ReviewControl*) {
            reviewed = game;  // read once the reviewer's thread is joined
            return GameReview{};
        });
    }
    void PlayToTheEnd() {
        Place(kStart, Side::B);
        Drag(34, 25);
        Drag(19, 18);
        Drag(36, 27);
    }
    // The record "Enregistrer la partie…" writes now, read back.
    ReadRecord Saved() {
        const std::string path = logs.File("partie.mvlg");
        platform.ChooseNext(path);
        Do(Command::SaveRecord);
        auto read = ReadGameRecordFile(path);
        EXPECT_TRUE(std::holds_alternative<ReadRecord>(read));
        return std::holds_alternative<ReadRecord>(read) ? std::get<ReadRecord>(read) : ReadRecord{};
    }
    Strings Listed() const {
        Strings lines;
        for (const RecordedMove& move : session.Moves().played)
            lines.push_back(GameLog::MoveLine(move.move, move.notation));
        return lines;
    }
    ReviewedGame reviewed;
};

TEST_F(FinishedGame, IsSavedReviewedAndLookedThroughUntilTheNextGamesFirstMove) {
    PlayToTheEnd();
    ASSERT_EQ(platform.TakeMessages().size(), 1u);
    ASSERT_EQ(Shown(), Rows(kInitialRows));
    EXPECT_TRUE(session.FinishedGameKept());

    // Saved: its start, the match as it began (the game's end moved it on to a Vela), its moves
    // and its end.
    const ReadRecord record = Saved();
    EXPECT_EQ(BoardString(record.record.start.position), Rows(kStart));
    EXPECT_FALSE(record.record.start.match.velaMatch);
    EXPECT_TRUE(session.game().match().velaMatch);
    ASSERT_EQ(record.record.moves.size(), 3u);
    ASSERT_TRUE(record.end);
    EXPECT_EQ(WinnerOf(*record.end), Side::B);

    // Listed, and shown move by move, read-only, its last move too.
    EXPECT_EQ(Listed(), kMoves);
    EXPECT_TRUE(session.Moves().finished);
    session.ShowPastMove(0);
    EXPECT_EQ(BoardString(session.View().position), Rows(kAfterFirst));
    session.ShowPastMove(2);
    EXPECT_EQ(session.pastMoveShown(), 2);
    EXPECT_EQ(BoardString(session.View().position), Rows(kEnd));
    EXPECT_TRUE(session.MovablePieces().empty());
    EXPECT_FALSE(session.CanResumeFrom(0));
    // Its start, before its first move, and a step on from there, shown moving.
    session.ShowPastMove(GameSession::kGameStart);
    EXPECT_EQ(session.pastMoveShown(), GameSession::kGameStart);
    EXPECT_EQ(BoardString(session.View().position), Rows(kStart));
    session.TakeMotion();
    session.ShowPastMove(0);
    EXPECT_EQ(BoardString(session.View().position), Rows(kAfterFirst));
    EXPECT_TRUE(session.TakeMotion().has_value());
    session.ShowPresent();
    EXPECT_EQ(Shown(), Rows(kInitialRows));

    // Reviewed: its start and its moves.
    EXPECT_TRUE(session.IsCommandEnabled(Command::Review));
    Do(Command::Review);
    session.JoinReviewer();
    platform.RunPosted();
    EXPECT_EQ(BoardString(reviewed.start), Rows(kStart));
    EXPECT_EQ(reviewed.moves.size(), 3u);
    EXPECT_NE(session.ReviewedMoves(), nullptr);

    // "Annuler coup" does not reach into it.
    Do(Command::UndoMove);
    EXPECT_EQ(Messages(), Strings{"Il n'y a aucun coup à annuler."});
    EXPECT_EQ(Listed(), kMoves);

    // The next game's first move lets it go: the list, the review and a record are the new
    // game's.
    ASSERT_EQ(session.position().sideToMove, Side::A);  // the loser moves first
    Drag(13, 22);
    if (state() == Interaction::Chain) KeyUp(Key::Escape);
    EXPECT_FALSE(session.FinishedGameKept());
    EXPECT_FALSE(session.Moves().finished);
    ASSERT_EQ(session.Moves().played.size(), 1u);
    EXPECT_EQ(session.ReviewedMoves(), nullptr);
    EXPECT_EQ(Saved().record.moves.size(), 1u);
}

// However the game ended: a person's winning move, the computer left without a move, a record
// opened already over.
TEST_F(FinishedGame, IsKeptWhateverEndedIt) {
    const std::string over = logs.File("finie.mvlg");
    WriteFileBytes(over, "position: " + EncodeSavedGame(MakePosition(kStart, Side::B)) + "\n" +
                             kMoves[0] + "\n" + kMoves[1] + "\n" + kMoves[2] + "\n");
    const struct {
        const char* name;
        std::function<void(FinishedGame&)> end;
        std::size_t moves;
    } cases[] = {
        {"the winning move", [](FinishedGame& t) { t.PlayToTheEnd(); }, 3},
        {"the computer without a move",
         [](FinishedGame& t) {
             t.PlayAgainstTheComputer();
             t.Place(kStart, Side::B);
             t.choices.push_back(NoMoveChoice());
             t.Drag(34, 25);
             t.FinishComputerTurn();
         },
         1},
        {"a record opened already over",
         [&over](FinishedGame& t) {
             t.platform.ChooseNext(over);
             t.Do(Command::OpenRecord);
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each from a Riatra, whatever the game before did to the match.
        session.SetMatch(Match{}, false);
        c.end(*this);
        ASSERT_FALSE(platform.TakeMessages().empty());
        EXPECT_TRUE(session.game().history().IsEmpty());
        EXPECT_EQ(session.Moves().played.size(), c.moves);
        EXPECT_EQ(Saved().record.moves.size(), c.moves);
        Do(Command::NewGame);
        session.SetMode(Mode::TwoPlayers);
    }
}

}  // namespace
