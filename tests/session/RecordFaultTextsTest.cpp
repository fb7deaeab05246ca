// Every fault of a refused game record, as the reader finds it: its line, its English text
// (morvelan-cli's) and its French text (the program's messages).

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "records/LogGame.h"
#include "session/Texts.h"
#include "tests/session/RecordFaultCases.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/Watchdog.h"

namespace {

// Decodes every case of record_faults and checks the fault, the line, the English reason as stored
// and as RecordReason gives it, and the French text. It then reads three files refused as a whole
// and a game log with an unmatched undo line. The faults met are gathered in a set whose size must
// equal kRecordFaultCount, so a fault that no case here reaches makes the test fail.
TEST(RecordFaultTexts, EveryFaultInEnglishAndFrench) {
    const Watchdog watchdog;
    std::set<RecordFault> seen;
    for (const record_faults::Case& c : record_faults::Cases()) {
        SCOPED_TRACE(c.english);
        const auto read = DecodeGameRecord(c.text);
        // ASSERT ends the test here, before std::get would throw on a record that was accepted.
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        const RecordError& error = std::get<RecordError>(read);
        EXPECT_EQ(error.fault, c.fault);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.reason, c.english);
        EXPECT_EQ(RecordReason(error), c.english);
        EXPECT_EQ(text::RecordReasonText(error), c.french);
        // A fault met twice, such as CapturesDiffer, counts once in the set.
        seen.insert(error.fault);
    }

    // The file as a whole: no line named.
    TempDir folder;
    const std::string tooLarge = folder.File("large.mvlg");
    // The file holds kMaxGameRecordSize + 1 newline bytes, one byte over the limit.
    std::ofstream(tooLarge, std::ios::binary) << std::string(kMaxGameRecordSize + 1, '\n');
    const std::string fifo = folder.File("fifo.mvlg");
    ASSERT_TRUE(MakeFifo(fifo));
    // These faults concern the whole file, so the expected line is 0. The French text is the full
    // refusal built by RecordRefused: a heading with the path, CR LF, then the reason.
    const struct {
        RecordFault fault;
        std::string path;
        const char* english;
        std::string french;
    } files[] = {
        {RecordFault::Unreadable, folder.File("missing.mvlg"), "the file cannot be read",
         "Partie illisible : " + folder.File("missing.mvlg") +
             "\r\nle fichier ne peut pas être lu"},
        {RecordFault::TooLarge, tooLarge, "the file is larger than a game record may be",
         "Partie illisible : " + tooLarge +
             "\r\nle fichier est plus grand qu'une partie enregistrée ne peut l'être"},
        {RecordFault::NotAFile, fifo, "not a regular file (a folder, a FIFO or a device)",
         "Partie illisible : " + fifo +
             "\r\nce n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.english);
        const auto read = ReadGameRecordFile(f.path);
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        const RecordError& error = std::get<RecordError>(read);
        EXPECT_EQ(error.fault, f.fault);
        EXPECT_EQ(error.line, 0);
        EXPECT_EQ(error.reason, f.english);
        EXPECT_EQ(text::RecordRefused(f.path, error), f.french);
        seen.insert(error.fault);
    }
    // A game log's undo line that neither one move nor two taken back fits.
    const auto log =
        DecodeGameLog(GameLog::ToWindows1252(std::string(log_text::kHeader) + log_text::kUndo +
                                             "joueur a: 12->22:\r\n"),
                      0);
    // The log is converted to Windows-1252 before it is decoded. The expected line is 2, the undo
    // line written after kHeader.
    ASSERT_TRUE(std::holds_alternative<RecordError>(log));
    const RecordError& undo = std::get<RecordError>(log);
    EXPECT_EQ(undo.fault, RecordFault::UndoUnmatched);
    EXPECT_EQ(undo.line, 2);
    EXPECT_EQ(undo.reason,
              "neither one nor two moves taken back give the move to the side of the next move "
              "line");
    EXPECT_EQ(text::RecordReasonText(undo),
              "ni un ni deux coups annulés ne donnent le trait au camp de la ligne de coup "
              "suivante");
    seen.insert(undo.fault);
    // This counts the distinct faults from all three groups.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRecordFaultCount));

    // A line's fault names its line.
    const auto illegal = DecodeGameRecord(record_faults::Replaced(11, "joueur b: 31->21:"));
    // A fault tied to a line puts "ligne 11 : " before its reason, which the file faults above do
    // not.
    EXPECT_EQ(text::RecordRefused("p.mvlg", std::get<RecordError>(illegal)),
              "Partie illisible : p.mvlg\r\nligne 11 : le pas 31->21 n'est pas permis");
    const std::string resumeRefused =
        "La partie gardée pour la reprise au démarrage est illisible, une nouvelle partie "
        "commence.\r\np.mvlg\r\nligne 11 : le pas 31->21 n'est pas permis\r\n";
    // The last argument picks the closing sentence. With true, the message says the file was kept
    // as reprise-illisible.mvlg. With false, it says the file is left as it is and the running
    // game will not be kept.
    EXPECT_EQ(text::ResumeRefused("p.mvlg", std::get<RecordError>(illegal), true),
              resumeRefused + "Le fichier a été gardé sous le nom reprise-illisible.mvlg.");
    EXPECT_EQ(text::ResumeRefused("p.mvlg", std::get<RecordError>(illegal), false),
              resumeRefused +
                  "Le fichier est laissé tel quel : la partie en cours ne sera pas gardée pour le "
                  "prochain démarrage.");
}

// Whatever the length of the line, a refusal quotes a short excerpt of what it found, in both
// languages.
TEST(RecordFaultTexts, AFaultQuotesAShortExcerptOfItsLine) {
    // A million 'x' characters make each line far longer than the 200-byte limit checked below, so
    // a reason that quoted its whole line would fail.
    const std::string huge(1 << 20, 'x');
    std::string labels;
    // More than a fault lists, fewer than a move line may name.
    for (int i = 0; i < 40; ++i) labels += "4,";
    // Each excerpt is the start of the quote the reason must hold: a double quote and the value's
    // first characters, or the first labels of the captures the line names.
    const struct {
        RecordFault fault;
        std::string text;
        const char* excerpt;
    } cases[] = {
        {RecordFault::UnknownVersion, "morvelan-game 9" + huge + "\n", "\"9xxxxx"},
        {RecordFault::NotOneOf, record_faults::Replaced(3, ("mode: " + huge).c_str()), "\"xxxxx"},
        {RecordFault::WrongCount, record_faults::Replaced(13, ("moves: 2" + huge).c_str()),
         "\"2xxxxx"},
        {RecordFault::CapturesDiffer,
         record_faults::Replaced(11, ("joueur b: 31->22:" + labels).c_str()), "4,4,4,4,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        const auto read = DecodeGameRecord(c.text);
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        const RecordError& error = std::get<RecordError>(read);
        EXPECT_EQ(error.fault, c.fault);
        // Both the reason alone and the full French refusal must stay under 200 bytes, hold the
        // excerpt and contain the ellipsis. On failure, the output shows at most the first 300
        // characters.
        for (const std::string& reason : {error.reason, text::RecordRefused("p", error)}) {
            EXPECT_LT(reason.size(), 200u) << reason.substr(0, 300);
            EXPECT_NE(reason.find(c.excerpt), std::string::npos) << reason.substr(0, 300);
            EXPECT_NE(reason.find("…"), std::string::npos) << reason.substr(0, 300);
        }
    }
}

}  // namespace
