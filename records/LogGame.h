#pragma once

// A game log (records/GameLog.h) read back as a game, so that every logged game can be opened,
// reviewed and played on, as a game record is (records/GameRecord.h).
//
// A log holds no mode, match or layout of its own, so it is read as a game between two people
// at "debutant", in an ordinary match (Riatra, Vela side b, no restriction), from its position
// line when it has one, else from the initial layout of the variant in force. Its lines are
// read as the replay reads them (records/LogReplay.h: a CR LF pair is a LF, move lines
// recognised alike), and an undo line whatever its line end:
//   - the header, level and layout lines are skipped;
//   - a position line ("position: " and a saved game) only before the first move or undo line;
//   - move lines are played in turn; the first one's side moves first (the loser of the game
//     before, or the side the first move was handed to);
//   - an undo line takes back one move, or two, whichever makes the next move line's side the
//     side to move and lets it play its move (in a run of undo lines, each takes back as many):
//     one in a game between two people, two against the computer (whose winning move, logged
//     when it is shown, may be taken back before it is played). An undo line followed at once
//     by a move line of the side to move, itself followed by another move of that side, logged
//     a move cut short (the undo was used during a chain or a choice): that move line names the
//     move taken back, and nothing else is.
// Any other line, a move the rules refuse, or an undo line that neither reading fits refuses
// the whole log, naming its line (from 1) and what is wrong, as a refused record does; reading
// stops at the first such line.

#include <string>
#include <variant>

#include "records/GameRecord.h"

// The text begins as a game log does: with the log's header line.
bool IsGameLog(const std::string& text);

// Reads a game log as a game; middleRowVariant: the layout a log without a position line begins
// from. The record read holds its moves (the moves taken back by undo lines left out), without a
// date. A log of more lines than the replay reads (kMaxLogLines) is refused as too large (line 0)
// before any is read.
std::variant<ReadRecord, RecordError> DecodeGameLog(const std::string& text, int middleRowVariant);

// A file read as a game: a game log (above), else a game record or an import
// (DecodeGameRecord). The file is read as a record is (records/ReadFile.h: without waiting, a
// regular file only, of at most kMaxGameRecordSize bytes, checked before it is read); what it
// refuses is refused on line 0.
std::variant<ReadRecord, RecordError> ReadGameFile(const std::string& path, int middleRowVariant);
