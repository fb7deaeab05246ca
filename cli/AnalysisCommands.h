#pragma once

// The commands of morvelan-cli that look at the computer player's work on a position.

#include "cli/CliPosition.h"

// movable FILE: the pieces the side to move may pick up, and the turn flags.
int ListMovable(const CliArguments& args);
// candidates FILE: one line per root candidate, "ORIGIN DESTINATION CAPTURED PATH".
int Candidates(const CliArguments& args);
// perft FILE DEPTH: "d COUNT", the nodes at each ply of the full candidate tree.
int Perft(const CliArguments& args);
// choose FILE [--scores]: the computer's move line (or "none") and "nodes N"; at Expert (either
// side to move) also "depth D".
int Choose(const CliArguments& args);
// bench [--compare] [MANIFEST...]: choose at both levels over the bench suite and the stress
// suite (or the manifests given), with timings and the peak memory of the heaviest search;
// with --compare, the previous engine and this one in turn, and their ratio (BenchCommand.cpp).
int Bench(const CliArguments& args);

// bench --level expert [--time MS] [MANIFEST...]: Expert's depth and nodes per second in its
// budget on every position of the suites (BenchCommand.cpp).
int BenchExpert(const CliArguments& args, const std::vector<std::string>& manifests);
// match --a LEVEL --b LEVEL ...: games between two levels through the turn API
// (MatchCommand.cpp).
int PlayMatch(const CliArguments& args);

// endgame-build [--pieces N] [--out FILE]: builds the endgame tables and writes them
// (EndgameCommands.cpp).
int EndgameBuild(const CliArguments& args);
// endgame FILE [--tables PATH]: "value win|draw|loss" and "plies N" for the side to move.
int Endgame(const CliArguments& args);
// The tables in the file at path; a UsageError when there are none.
std::shared_ptr<const computer_detail::EndgameTables> LoadTablesOrFail(const std::string& path);

// analyse FILE [--nodes N | --depth D | --time MS]: the Expert's review of a game record, one
// line a move (AnalyseCommand.cpp).
int Analyse(const CliArguments& args);

// The log's line of a move, without line end: "joueur a: 13->22:40,31,".
std::string MoveLine(const Move& move);
