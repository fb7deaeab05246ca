// The computer's turn through the window: a game against the real computer up to the
// confirmation of its move, its messages, and closing the window while it computes or while its
// result waits to be taken.

#include <QMenu>
#include <fstream>

#include "shell/Settings.h"
#include "tests/shell/ShellTesting.h"

namespace {

using ComputerTurnTest = ShellTest;

// Wait limit for the real computer's search; tests with a scripted computer use WaitUntil's
// default.
constexpr int kComputerTimeoutMs = 60000;

// Counts the lines that begin with either side's move prefix (rfind at position 0 tests only a
// prefix), reading the file itself, so only what has already reached the file is counted.
int MoveLines(const std::string& logPath) {
    std::ifstream in(logPath, std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("joueur a:", 0) == 0 || line.rfind("joueur b:", 0) == 0) ++count;
    return count;
}

// Counts the pixels of exactly one colour, used here to find the shown move's arrows in a grab.
int PixelsOfColour(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

TEST_F(ComputerTurnTest, GameAgainstTheComputerRunsToTheConfirmationOfItsMove) {
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_TRUE(
        WaitUntil([&] { return interaction() == Interaction::MoveShown; }, kComputerTimeoutMs));
    EXPECT_NE(board()->cursor().shape(), Qt::WaitCursor);

    const std::optional<ShownMove> shown = session().CurrentShownMove();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(ContentAt(shown->origin), Content::A);
    EXPECT_GT(PixelsOfColour(Grab(), QColor(200, 200, 20)), 50)
        << "the computer's move is not drawn";

    const std::string log = session().log().Path();
    // Two move lines, the person's and the computer's: the computer's line is already written
    // while its move is only shown and not yet played.
    EXPECT_EQ(MoveLines(log), 2);
    const Point destination = shown->destination;
    // Space plays the shown move: its destination gets side a's piece, side b is to move, and none
    // of the arrow colour is left.
    QTest::keyClick(board(), Qt::Key_Space);
    EXPECT_EQ(interaction(), Interaction::Select);
    EXPECT_EQ(ContentAt(destination), Content::A);
    EXPECT_EQ(position().sideToMove, Side::B);
    EXPECT_EQ(window->statusPart(1)->text(), QStringLiteral("TOUR :"));
    EXPECT_EQ(PixelsOfColour(Grab(), QColor(200, 200, 20)), 0);
}

// "Options" → "Processeurs utilisés": every core at first; the item chosen sets the threads of
// the computer's searches and is remembered.
TEST_F(ComputerTurnTest, TheProcessorsChosenServeEverySearchAndAreRemembered) {
    // Returns the data of the checked item of the threads menu, or 0 when no item is checked.
    auto checkedThreads = [&] {
        for (QAction* item : window->threadsMenu()->actions())
            if (item->isChecked()) return item->data().toInt();
        return 0;
    };
    const int cores = Settings::processorCount();
    // The menu has one item per processor, and at first the last count, every core, is the checked
    // one.
    EXPECT_EQ(window->threadsMenu()->actions().size(), cores);
    EXPECT_EQ(checkedThreads(), cores);
    EXPECT_EQ(session().threads(), cores);

    // The first item is the one-thread choice, as the next check confirms.
    window->threadsMenu()->actions().front()->trigger();
    EXPECT_EQ(checkedThreads(), 1);
    std::atomic<int> searchedOn{0};
    // The scripted search records the thread count of its request; the counter is atomic because
    // the test thread reads it later.
    UseComputer([&](const SearchRequest& request, SearchControl&) {
        searchedOn = request.threads;
        return ChosenMove(14, 13);
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_TRUE(WaitUntil([&] { return interaction() == Interaction::MoveShown; }));
    EXPECT_EQ(searchedOn, 1);

    // A newly opened window must still hold the one-thread choice, both in the session and in the
    // menu.
    OpenWindow();
    EXPECT_EQ(session().threads(), 1);
    EXPECT_EQ(checkedThreads(), 1);
}

// With side a to move, switching to the computer starts its search at once, with no further move
// by the person.
TEST_F(ComputerTurnTest, AgainstComputerWithSideAToMoveStartsTheComputerAtOnce) {
    Run(Command::TwoPlayers);
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(position().sideToMove, Side::A);
    Run(Command::AgainstComputer);
    ASSERT_TRUE(
        WaitUntil([&] { return interaction() == Interaction::MoveShown; }, kComputerTimeoutMs));
    // A click near the bottom-right corner of the widget, away from the pieces in play, also plays
    // the shown move.
    QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, QPoint(980, 520));
    EXPECT_EQ(interaction(), Interaction::Select);
    EXPECT_EQ(position().sideToMove, Side::B);
}

TEST_F(ComputerTurnTest, ItsMessagesAreShownOnTheInterfaceThreadWithTheApplicationTitle) {
    const struct {
        const char* name;
        // Side a gets the first move of a full board (the person passes it), or side b moves.
        bool fullBoard;
        ComputerChoice choice;
        std::vector<std::pair<const char*, const char*>> boxes;  // caption, text
    } cases[] = {
        {"its opening capture that also withdraws",
         true,
         [] {
             // Moving 13 to 22 and taking 31 and 40 as an opening capture that names its victims
             // is expected to bring the two boxes listed below, in this order.
             ComputerChoice choice = ChosenMove(13, 22, {31, 40});
             choice.openingCapture = true;
             choice.openingNamesVictims = true;
             return choice;
         }(),
         {{"Morvelan", "Sélection du premier coup de l'ordinateur"},
          {"Confirmation", "Sélectionnez les Pions à enlever!"}}},
        {"no move left",
         false,
         [] {
             ComputerChoice choice;
             choice.kind = ComputerChoice::Kind::NoMove;
             return choice;
         }(),
         {{"Morvelan", "Plus aucun mouvement possible!\nVous avez gagné le Riatra."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run(Command::NewGame);
        UseComputer([&](const SearchRequest&, SearchControl&) { return c.choice; });
        // One record per expected box; each scripted Ok press fills the next record, so boxes are
        // matched to the cases by order.
        std::vector<BoxSeen> seen(c.boxes.size());
        std::vector<ModalScript::Step> steps;
        for (BoxSeen& box : seen) steps.push_back(Press(QMessageBox::Ok, &box));
        ModalScript answers(steps);
        if (c.fullBoard) {
            Run(Command::TwoPlayers);
            Run(Command::FirstMove);
            Run(Command::AgainstComputer);
        } else {
            Drag(kFirstMoveFrom, kFirstMoveTo);
        }
        // All expected boxes must be answered before their caption, text and thread are checked.
        ASSERT_TRUE(WaitUntil([&] { return answers.handled() == c.boxes.size(); }));
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_TRUE(seen[i].onInterfaceThread) << i;
            EXPECT_EQ(seen[i].caption, QString::fromUtf8(c.boxes[i].first)) << i;
            EXPECT_EQ(seen[i].text, QString::fromUtf8(c.boxes[i].second)) << i;
        }
        // The next case starts with NewGame, so the computer's turn must have ended first.
        ASSERT_TRUE(WaitUntil([&] { return interaction() != Interaction::ComputerThinking; }));
    }
}

TEST_F(ComputerTurnTest, ClosingWhileTheComputerComputesStopsIt) {
    UseComputer([](const SearchRequest&, SearchControl& control) {
        // A stopped turn is not reported; one that chose anyway is ignored.
        WaitForStop(control);
        return ChosenMove(14, 13);
    });
    Drag(kFirstMoveFrom, kFirstMoveTo);
    ASSERT_EQ(interaction(), Interaction::ComputerThinking);
    ASSERT_TRUE(WaitUntil([&] { return computer.started.load(); }));

    // Closing returns only once the worker has seen the stop flag and ended.
    window->close();
    // Closing waits for the worker itself, so the search has finished and the log is closed by the
    // time close returns.
    EXPECT_TRUE(computer.finished);
    EXPECT_FALSE(session().log().IsOpen());
    // Events processed after closing must show no box and must not apply the result, so the
    // interaction and position stay as they were when the turn was handed over.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(interaction(), Interaction::ComputerThinking);
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
}

TEST_F(ComputerTurnTest, AResultQueuedAtClosingNeverRuns) {
    const struct {
        const char* how;
        bool destroyWindow;
    } ways[] = {{"the window closed", false}, {"the window closed and destroyed", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        OpenWindow();
        UseComputer([](const SearchRequest&, SearchControl&) { return ChosenMove(14, 13); });
        Drag(kFirstMoveFrom, kFirstMoveTo);
        // The worker has handed its result over; no event has been processed since.
        session().JoinWorker();
        ASSERT_EQ(interaction(), Interaction::ComputerThinking);
        const std::string log = session().log().Path();

        window->close();
        // The second way also drops the window and destroys the program before the queued events
        // are processed.
        if (way.destroyWindow) {
            window = nullptr;
            program.reset();
        }
        // This gives the queued result its chance to run; the single move line shows it did not.
        QCoreApplication::processEvents();
        // Taken, the result would have written the computer's move line.
        EXPECT_EQ(MoveLines(log), 1);
        // Once the program is destroyed there is no session left to ask about its state.
        if (way.destroyWindow) continue;
        EXPECT_EQ(interaction(), Interaction::ComputerThinking);
        EXPECT_FALSE(session().CurrentShownMove().has_value());
    }
}

}  // namespace
