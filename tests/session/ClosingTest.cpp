// Closing the program while the computer computes: the view asks the real computer's turn to
// stop and joins its thread; the stopped turn leaves no trace.

#include "computer/ComputerPlayer.h"
#include "records/SavedGame.h"
#include "tests/session/ViewTesting.h"

namespace {

// A bench position with side a to move whose search at the advanced level takes a while
// (30 pieces, four plies), so that the stop lands during the search.
const std::string kHeavyPosition = std::string(MORVELAN_SOURCE_DIR) + "/bench/positions/13.mvl";
// A turn that ends before the stop reaches it is played again, this many times at most.
constexpr int kAttempts = 3;

TEST_F(ViewTest, ClosingDuringTheComputersTurnStopsItWithoutATrace) {
    ComputerPlayer player(session);
    session.computer = &player;
    session.beginnerLevel = 0;
    const std::optional<SavedPosition> heavy = ReadSavedGameFile(kHeavyPosition);
    ASSERT_TRUE(heavy);
    ASSERT_EQ(heavy->sideToMove, 'a');

    bool stopped = false;
    for (int attempt = 0; attempt < kAttempts && !stopped; ++attempt) {
        session.mode = '2';
        platform.ChooseNext(kHeavyPosition);
        view.OnLoad();
        ASSERT_EQ(view.state, 'S');
        const std::string position = Shown();
        const std::vector<std::string> lines = LogLines();
        const int records = session.history.Count();

        view.OnAgainstComputer();  // side a to move: the computer's turn starts at once
        ASSERT_EQ(view.state, 'M');
        view.Shutdown();  // returns once the worker has ended

        const std::vector<char> reports = platform.TakeReports();
        if (!reports.empty()) {
            // The turn ended before the stop: the move was chosen as usual. The next load
            // gives it up; try again.
            ASSERT_EQ(reports, std::vector<char>{'O'});
            view.OnComputerReport('O');
            continue;
        }
        stopped = true;
        EXPECT_EQ(view.state, 'M');
        EXPECT_EQ(Shown(), position);
        EXPECT_EQ(BoardString(board.snapshotRoot), position);
        EXPECT_EQ(session.sideToMove, 'a');
        EXPECT_EQ(session.history.Count(), records);
        EXPECT_EQ(LogLines(), lines);
        EXPECT_FALSE(player.HasChosenMove());
        EXPECT_EQ(player.LiveNodes(), 0);
        EXPECT_EQ(player.LiveLinks(), 0);
        EXPECT_TRUE(platform.TakeMessages().empty());
        // A second close finds no thread to stop.
        view.Shutdown();
        EXPECT_TRUE(platform.TakeReports().empty());
    }
    EXPECT_TRUE(stopped) << "every turn ended before the stop reached it";
}

}  // namespace
