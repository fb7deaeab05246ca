/*
 * Builds wrong variants of one well-formed two-move record, each paired with the fault the record
 * reader should report, the line it should name and its English and French texts. Replaced and
 * Inserted copy kRecord, change one line by its number from 1, and join the lines again with Text.
 * PositionLine turns a board drawn in rows into a position line for records that start from a
 * chosen position. Cases gathers the variants in a list that the tests walk in order, comparing
 * each fault, line and text with what the reader returns.
 */
#pragma once

// A wrong game record of each kind of fault a line can have: the record, the line named, and
// the fault told in English (morvelan-cli's words) and in French (the program's messages).

#include <string>
#include <vector>

#include "records/GameRecord.h"
#include "records/SavedGame.h"
#include "tests/support/BoardText.h"

namespace record_faults {

using Lines = std::vector<std::string>;

// Side b takes 13 and 4 by approach, side a 20, 28 and 36 by withdrawal.
inline const Lines kRecord = {
    "morvelan-game 1",
    "date: 2019-03-05 14:07:09",
    "mode: two-players",
    "level: debutant",
    "layout: 0",
    "phase: riatra",
    "vela-side: b",
    "vela-losses: 0",
    "vela-restriction: 0",
    "side: b",
    "joueur b: 31->22:13,4,",
    "joueur a: 12->4:20,28,36,",
    "moves: 2",
};

// Every line, the last included, ends with a newline, so a record made here has no unfinished
// line; an empty list gives an empty string.
inline std::string Text(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The record with its line `line` (from 1) replaced, or removed when `by` is null, or with
// `by` inserted before it.
inline std::string Replaced(int line, const char* by) {
    Lines lines = kRecord;
    if (by)
        lines[static_cast<std::size_t>(line - 1)] = by;
    else
        lines.erase(lines.begin() + (line - 1));
    return Text(lines);
}
// The new line takes number `line` and the one already there moves down. A `line` one past the end
// (14) appends, as the LineAfterLast case does.
inline std::string Inserted(int line, const std::string& by) {
    Lines lines = kRecord;
    lines.insert(lines.begin() + (line - 1), by);
    return Text(lines);
}

// The board rows and `toMove` go through MakePosition and EncodeSavedGame, so the line carries the
// same text a saved game holds.
inline std::string PositionLine(const BoardRows& rows, Side toMove) {
    return "position: " + EncodeSavedGame(MakePosition(rows, toMove));
}

// One expected refusal: the text given to DecodeGameRecord, the fault and the line (from 1) it
// must name, and the two reasons, which the test compares with the produced texts exactly.
struct Case {
    RecordFault fault;
    std::string text;
    int line;  // from 1
    const char* english;
    const char* french;
};

inline std::vector<Case> Cases() {
    const std::string lastPiece =
        PositionLine({".........", "....a....", ".........", "....b....", "........."}, Side::B);
    const std::string whole = Text(kRecord);
    // CapturesDiffer appears twice, naming 13 alone and then nothing, so the list has more entries
    // than distinct faults. The cases built from lastPiece count their lines from their own first
    // line, not from kRecord's.
    return {
        {RecordFault::Empty, "", 1, "the file is empty", "le fichier est vide"},
        {RecordFault::UnknownVersion, Replaced(1, "morvelan-game 2"), 1,
         "version \"2\" is unknown: this program reads version 1",
         "la version \"2\" est inconnue : ce programme lit la version 1"},
        {RecordFault::NotEnded, whole.substr(0, whole.size() - 1), 13,
         "the line has no line end: the record is cut short",
         "la ligne n'est pas terminée : la partie enregistrée est incomplète"},
        {RecordFault::MissingLine, Replaced(13, nullptr), 13,
         "the record ends before its line \"moves: 2\"",
         "le fichier s'arrête avant sa ligne \"moves: 2\""},
        {RecordFault::UnexpectedLine, Replaced(4, nullptr), 4,
         "expected \"level: debutant|avance|expert\"",
         "la ligne \"level: debutant|avance|expert\" est attendue ici"},
        {RecordFault::NotOneOf, Replaced(4, "level: facile"), 4,
         "\"facile\" is not one of debutant|avance|expert",
         "\"facile\" n'est pas une des valeurs debutant|avance|expert"},
        {RecordFault::BadDate, Replaced(2, "date: 2019-3-5 14:07:09"), 2,
         "the date is neither YYYY-MM-DD HH:MM:SS nor empty",
         "la date n'est ni de la forme AAAA-MM-JJ HH:MM:SS ni vide"},
        {RecordFault::BadVelaLosses, Replaced(8, "vela-losses: 01"), 8,
         "the Vela losses are not a number from 0 to 999",
         "les défaites de la Vela ne sont pas un nombre de 0 à 999"},
        {RecordFault::RestrictionOutsideVela, Replaced(9, "vela-restriction: 1"), 9,
         "the Vela restriction holds only in the Vela phase, with a Vela side",
         "la restriction de la Vela ne vaut qu'en Vela, avec un camp en Vela"},
        {RecordFault::BadPosition, Inserted(11, "position: b"), 11,
         "the position is not the 46 characters of a saved game (side a or b, then 45 of a, b, V, "
         "A, B)",
         "la position n'est pas faite des 46 caractères d'une partie sauvée (camp a ou b, puis 45 "
         "parmi a, b, V, A, B)"},
        {RecordFault::PositionSideDiffers, Inserted(11, PositionLine(kInitialRows, Side::A)), 11,
         "the position's side to move is not the side line's",
         "le camp qui joue dans la position n'est pas celui de la ligne \"side\""},
        {RecordFault::UnreadableMoveLine, Replaced(11, "joueur b: 31->22:13,4"), 11,
         "an unreadable move line (\"joueur b: 31->22:4,13,\")",
         "ligne de coup illisible (\"joueur b: 31->22:4,13,\")"},
        {RecordFault::PositionNotFirst, "joueur b: 31->22:13,4,\n" + lastPiece + "\n", 2,
         "not a move line: a position line comes only first",
         "ce n'est pas une ligne de coup : une ligne de position ne vient qu'en premier"},
        {RecordFault::NotAMoveLine, Replaced(11, "coup précédent annulé."), 11, "not a move line",
         "ce n'est pas une ligne de coup"},
        {RecordFault::GameOver, lastPiece + "\njoueur b: 31->22:13,\njoueur a: 0->1:\n", 3,
         "the game is already over", "la partie est déjà finie"},
        {RecordFault::WrongSide, Replaced(11, "joueur a: 13->22:"), 11,
         "side b is to move, not side a", "c'est au camp b de jouer, pas au camp a"},
        {RecordFault::PathOfNeitherForm, Replaced(12, "joueur a: 12->4->4->4->13:20,28,36,22,"), 12,
         "the path is neither a person's (each point between two steps twice) nor the computer's "
         "(each point once)",
         "le chemin n'est ni celui d'une personne (chaque point entre deux pas deux fois) ni celui "
         "de l'ordinateur (chaque point une fois)"},
        {RecordFault::IllegalStep, Replaced(11, "joueur b: 31->21:"), 11,
         "the step 31->21 is not legal", "le pas 31->21 n'est pas permis"},
        {RecordFault::PathGoesOn, Replaced(11, "joueur b: 31->22->22->13:13,4,"), 11,
         "the move is over at 22 but its path goes on",
         "le coup s'arrête en 22 mais son chemin continue"},
        {RecordFault::CapturesDiffer, Replaced(11, "joueur b: 31->22:13,"), 11,
         "the move captures 4,13, but the line names 13,",
         "le coup prend 4,13, mais la ligne nomme 13,"},
        {RecordFault::CapturesDiffer, Replaced(11, "joueur b: 31->22:"), 11,
         "the move captures 4,13, but the line names nothing",
         "le coup prend 4,13, mais la ligne nomme rien"},
        {RecordFault::WrongCount, Replaced(13, "moves: 3"), 13,
         "the record holds 2 moves, not \"3\"", "la partie compte 2 coups, pas \"3\""},
        {RecordFault::LineAfterLast, Inserted(14, "joueur b: 30->22:"), 14,
         "nothing may follow the last line", "rien ne peut suivre la dernière ligne"},
    };
}

}  // namespace record_faults
