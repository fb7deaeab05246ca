// The Expert level and the hint in the window: "Niveau expert" checked with the session's
// level, the status line and the remembered settings; "Conseil" by its shortcut H, its prompt,
// its search counted in the guidance, the hint drawn in its own colour at every size (these
// run again at a device pixel ratio of 2), and cleared by a click or a key.

#include <QMenu>
#include <QMenuBar>
#include <cmath>

#include "tests/shell/ShellTesting.h"

namespace {

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The hint's colour, and the computer's shown move's for comparison.
const QColor kHintColour(34, 110, 230);
const QColor kComputersColour(200, 200, 20);
// Side b's opening capture, as the hint: 31 to the centre, taking 4 and 13.
const ComputerChoice kOpeningHint = ChosenMove(31, 22, {4, 13});

using ExpertLevelItem = ShellTest;

TEST_F(ExpertLevelItem, CheckedWithTheLevelAndShownInTheStatusLine) {
    QAction* expert = window->action(Command::ExpertLevel);
    const auto levelShown = [&] { return window->statusPart(3)->text(); };
    EXPECT_FALSE(expert->isChecked());
    EXPECT_TRUE(expert->isEnabled());

    const struct {
        const char* name;
        Command command;
        std::optional<QMessageBox::StandardButton> answer;
        bool checked;
        const char* shown;
    } steps[] = {
        {"checked", Command::ExpertLevel, std::nullopt, true, "Niveau \"Expert\"."},
        {"the question leaves it", Command::Level, QMessageBox::Yes, false, "Niveau \"Avancé\"."},
        {"checked again", Command::ExpertLevel, std::nullopt, true, "Niveau \"Expert\"."},
        {"unchecked: back to Avancé", Command::ExpertLevel, std::nullopt, false,
         "Niveau \"Avancé\"."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        std::unique_ptr<ModalScript> answers;
        if (step.answer)
            answers =
                std::make_unique<ModalScript>(std::vector<ModalScript::Step>{Press(*step.answer)});
        Run(step.command);
        EXPECT_EQ(expert->isChecked(), step.checked);
        EXPECT_EQ(session().level() == Level::Expert, step.checked);
        EXPECT_EQ(levelShown(), Utf8(step.shown));
    }

    Run(Command::TwoPlayers);
    EXPECT_FALSE(expert->isEnabled());
    Run(Command::AgainstComputer);
    Run(Command::ExpertLevel);

    // Remembered with the level under it.
    window->close();
    OpenWindow();
    EXPECT_TRUE(window->action(Command::ExpertLevel)->isChecked());
    EXPECT_EQ(session().level(), Level::Expert);
    EXPECT_EQ(window->statusPart(3)->text(), Utf8("Niveau \"Expert\"."));
    session().log().Flush();
    EXPECT_NE(ReadBytes(session().log().Path()).find("niveau: Expert\r\r\n"), std::string::npos);
    Run(Command::ExpertLevel);
    EXPECT_EQ(session().level(), Level::Advanced);
}

class HintDrawing : public ShellTest {
  protected:
    // The grabbed image's pixel under a position of the widget.
    QPoint PixelAt(QPointF at) const {
        const QPointF device = at * board()->devicePixelRatioF();
        return QPoint(static_cast<int>(std::floor(device.x())),
                      static_cast<int>(std::floor(device.y())));
    }
    // Halfway between two points, on the hint's path from stone centre to stone centre.
    QPoint Between(Point from, Point to) const {
        return PixelAt((board()->positionOf(from) + board()->positionOf(to)) / 2 +
                       QPointF(0.5, 0.5) * board()->placement().scale);
    }
    // Right of a point, on the ring drawn around it.
    QPoint OnRing(Point place) const {
        return PixelAt(board()->positionOf(place) +
                       QPointF(22.5, 0.5) * board()->placement().scale);
    }
    static int PixelsOf(const QImage& image, const QColor& colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
        return count;
    }
    static bool Bluish(const QColor& c) { return c.blue() > c.red() + 50 && c.blue() > c.green(); }
};

TEST_F(HintDrawing, TheShortcutHDrawsItInItsColourAtEverySizeAndAClickOrAKeyClearsIt) {
    UseComputer([](const SearchRequest&, SearchControl&) { return kOpeningHint; });
    Run(Command::TwoPlayers);
    const struct {
        const char* name;
        QSize board;  // empty: the original size
        bool clearByKey;
    } sizes[] = {{"at the original size", {}, false},
                 {"half as large again", {1485, 789}, true},
                 {"two thirds", {660, 351}, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        if (!size.board.isEmpty()) {
            window->resize(window->size() + size.board - board()->size());
            QCoreApplication::processEvents();
            ASSERT_EQ(board()->size(), size.board);
        }
        const QImage plain = Grab();
        EXPECT_EQ(PixelsOf(plain, kHintColour), 0);

        // H goes down to the window's shortcut, not to the board: its release clears nothing.
        QTest::keyClick(board(), Qt::Key_H);
        ASSERT_TRUE(WaitUntil([&] { return session().CurrentHint().has_value(); }));
        EXPECT_TRUE(
            window->firstPartText().startsWith(Utf8("Conseil : 31 \u2192 22, prend 2 pions")))
            << window->firstPartText().toStdString();
        const QImage hinted = Grab();
        EXPECT_EQ(hinted.pixelColor(Between(31, 22)), kHintColour);
        EXPECT_TRUE(Bluish(hinted.pixelColor(OnRing(31))));
        EXPECT_TRUE(Bluish(hinted.pixelColor(OnRing(22))));
        EXPECT_EQ(PixelsOf(hinted, kComputersColour), 0);
        // Not played: the pieces are where they were.
        EXPECT_EQ(BoardString(position()), Rows(kInitialRows));

        if (size.clearByKey)
            QTest::keyClick(board(), Qt::Key_A);
        else
            QTest::mouseClick(board(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_FALSE(session().CurrentHint());
        EXPECT_EQ(Grab(), plain);
    }
}

TEST_F(HintDrawing, ItsSearchIsCountedItsPromptShownAndTheBoardAnswersMeanwhile) {
    std::atomic<bool> release{false};
    UseComputer([&](const SearchRequest& request, SearchControl& control) {
        // The computer's turn waits for the window to close.
        if (request.position.sideToMove == Side::A)
            return WaitForStop(control, nullptr, ChosenMove(14, 13));
        control.nodes.store(48213);
        return WaitForStop(control, &release, kOpeningHint);
    });
    Run(Command::Hint);
    ASSERT_TRUE(session().HintSearching());
    EXPECT_FALSE(window->action(Command::Hint)->isEnabled());
    EXPECT_EQ(board()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(WaitUntil([&] {
        return window->firstPartText().startsWith(
            Utf8("L'ordinateur cherche un conseil… 48\u00A0213 positions examinées, "));
    })) << window->firstPartText().toStdString();

    // The person plays instead: the search is given up, its answer never shown, and the
    // computer's turn follows.
    Drag(kFirstMoveFrom, kFirstMoveTo);
    EXPECT_FALSE(session().HintSearching());
    EXPECT_EQ(BoardString(position()), Rows(kAfterFirstMove));
    EXPECT_EQ(interaction(), Interaction::ComputerThinking);
    window->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(session().CurrentHint());

    // The prompt of the item, as its menu shows it.
    OpenWindow();
    QMenu* moves = window->menuBar()->actions().at(2)->menu();
    ASSERT_TRUE(moves->actions().contains(window->action(Command::Hint)));
    moves->popup(QPoint(0, 0));
    moves->setActiveAction(window->action(Command::Hint));
    EXPECT_EQ(window->firstPartText(),
              Utf8("Montre le coup que l'ordinateur conseille au joueur qui a le trait, sans le "
                   "jouer"));
    moves->close();
}

}  // namespace
