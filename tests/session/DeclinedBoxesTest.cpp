// The boxes a person may decline (the choice of victim's message, the question before a game
// with moves is thrown away) and the "Options" items that answer the questions whose answer is
// a setting.

#include "tests/session/SessionTesting.h"

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kAbandon = "Abandonner la partie en cours ?";

class DeclinedBoxes : public SessionTest {
  protected:
    // A session that asks before abandoning a game, as the desktop program does at first.
    void AskBeforeAbandoning() {
        StartOptions options;
        options.askBeforeAbandoning = true;
        session.Start(options);
        session.SetMode(Mode::TwoPlayers);
    }
    int Questions() const { return static_cast<int>(platform.questions.size()); }
};

TEST_F(DeclinedBoxes, NoKeepsTheGameAndItsLogYesGoesOn) {
    AskBeforeAbandoning();
    // Without a move nothing is asked (an unscripted question would fail).
    Do(Command::NewGame);
    EXPECT_EQ(Questions(), 0);
    struct Case {
        const char* name;
        Command command;
    };
    for (const Case c :
         {Case{"new game", Command::NewGame}, Case{"layout", Command::LayoutVariant}}) {
        SCOPED_TRACE(c.name);
        Drag(31, 22);
        const std::string board = Shown();
        const std::string log = LogPath();
        const Strings lines = LogLines();
        platform.Answer(false);
        Do(c.command);
        // The confirmation alone was asked (for the layout, before its own question).
        EXPECT_EQ(platform.questions.back().text, kAbandon);
        EXPECT_EQ(platform.questions.back().title, "");
        EXPECT_EQ(platform.optOuts.back(), "Ne plus demander");
        EXPECT_EQ(Shown(), board);
        EXPECT_EQ(LogPath(), log);
        EXPECT_EQ(LogLines(), lines);

        platform.Answer(true);
        if (c.command == Command::LayoutVariant) platform.Answer(false);
        const int asked = Questions();
        Do(c.command);
        EXPECT_EQ(platform.questions[static_cast<std::size_t>(asked)].text, kAbandon);
        EXPECT_NE(LogPath(), log);
        EXPECT_TRUE(session.game().history().IsEmpty());
        if (c.command == Command::LayoutVariant) {
            EXPECT_EQ(SplitLog(ReadBytes(log)).back(), "Lahimbela: droite");
            EXPECT_EQ(session.game().middleRowVariant(), 1);
        }
    }
}

TEST_F(DeclinedBoxes, NeverAskingAgainSticks) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        AskBeforeAbandoning();
        Drag(31, 22);
        platform.Answer(yes);
        platform.OptOutNext();
        Do(Command::NewGame);
        EXPECT_FALSE(session.asksBeforeAbandoning());
        // No longer asked: an unscripted question would fail.
        const int asked = Questions();
        Drag(31, 22);
        Do(Command::NewGame);
        EXPECT_EQ(Questions(), asked);
        EXPECT_TRUE(session.game().history().IsEmpty());
    }
}

TEST_F(DeclinedBoxes, TheChoiceMessageMayBeDeclinedOnce) {
    EXPECT_TRUE(session.choiceMessageShown());
    Drag(23, 22);
    ASSERT_EQ(state(), Interaction::Choice);
    EXPECT_EQ(Messages(), Strings{"Sélectionnez les Pions à enlever!"});
    EXPECT_EQ(platform.optOuts, Strings{"Ne plus afficher ce message"});
    Do(Command::UndoMove);
    platform.OptOutNext();
    Drag(23, 22);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(session.choiceMessageShown());
    Do(Command::UndoMove);
    Drag(23, 22);
    EXPECT_EQ(state(), Interaction::Choice);
    EXPECT_TRUE(Messages().empty());
    // A session started with it declined does not show it either.
    StartOptions options;
    options.choiceMessage = false;
    session.Start(options);
    Drag(23, 22);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DeclinedBoxes, OptionsItemsDoWhatTheAnswersDo) {
    PlayAgainstTheComputer();
    // The question's answer and the item that gives it.
    struct Case {
        const char* name;
        Command question;
        bool yes;
        std::function<void()> item;
    };
    const Case cases[] = {
        {"advanced", Command::Level, true, [this] { session.ChooseLevel(Level::Advanced); }},
        {"beginner", Command::Level, false, [this] { session.ChooseLevel(Level::Beginner); }},
        {"numbered", Command::Numbering, true, [this] { session.ChooseNumbering(true); }},
        {"unnumbered", Command::Numbering, false, [this] { session.ChooseNumbering(false); }},
        {"left", Command::LayoutVariant, true, [this] { session.ChooseLayout(0); }},
        {"right", Command::LayoutVariant, false, [this] { session.ChooseLayout(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the other state each time, Expert included for the level.
        session.SetLevel(Level::Expert);
        platform.Answer(!c.yes);
        Do(c.question);
        const int asked = Questions();

        std::vector<std::pair<std::string, Strings>> results;
        for (bool byItem : {false, true}) {
            session.SetLevel(Level::Expert);
            const std::string log = LogPath();
            const std::size_t lines = LogLines().size();
            if (byItem) {
                c.item();
            } else {
                platform.Answer(c.yes);
                Do(c.question);
            }
            Strings written = SplitLog(ReadBytes(log));
            written.erase(written.begin(), written.begin() + static_cast<long>(lines));
            results.push_back({std::to_string(static_cast<int>(session.level())) + "/" +
                                   std::to_string(session.numbering()) + "/" +
                                   std::to_string(session.game().middleRowVariant()) + "/" +
                                   Shown(),
                               written});
        }
        EXPECT_EQ(Questions(), asked + 1) << "the item asks nothing";
        EXPECT_EQ(results[1], results[0]);
    }
    // Like the question, the level items need the computer.
    session.SetMode(Mode::TwoPlayers);
    session.SetLevel(Level::Beginner);
    session.ChooseLevel(Level::Advanced);
    EXPECT_EQ(session.level(), Level::Beginner);
}

}  // namespace
