#pragma once

// The texts the game session shows, in UTF-8. "\r\n" ends a line within a message.

#include <cstdint>
#include <string>
#include <vector>

#include "board/Match.h"
#include "computer/Endgame.h"
#include "records/ReadFile.h"

struct RecordError;

namespace text {

// Message boxes without a caption of their own carry the application title.
inline constexpr const char* kNoCaption = "";

// Game ends: a first sentence and the common ending, in a box captioned "Fin du jeu".
inline constexpr const char* kGameEndCaption = "Fin du jeu";
// The common ending names the finished game's log file.
std::string GameEndEnding(const std::string& logPath);
inline constexpr const char* kComputerWon = "Vous avez perdu contre l'ordinateur";
inline constexpr const char* kPersonWon = "Félicitations! vous avez gagné.";
inline constexpr const char* kPersonFreed =
    "Bravo! Vous êtes affranchi du vela face à l'ordinateur";
inline constexpr const char* kComputerFreed = "Vous avez perdu le vela contre l'ordinateur.";
// The two-player sentence for what a game did to the match.
std::string MatchNewsSentence(const MatchNews& news);

// The computer has no move.
inline constexpr const char* kComputerStuckVela =
    "Plus aucun mouvement possible!\r\nVous avez perdu le Vela.";
inline constexpr const char* kComputerStuckRiatra =
    "Plus aucun mouvement possible!\r\nVous avez gagné le Riatra.";
// The computer's first move of a game, and its opening that also withdraws.
inline constexpr const char* kComputerFirstMove = "Sélection du premier coup de l'ordinateur";
inline constexpr const char* kChooseVictims = "Sélectionnez les Pions à enlever!";
// The check box of the person's choice box, by which it is no longer shown.
inline constexpr const char* kDontShowAgain = "Ne plus afficher ce message";
inline constexpr const char* kOpeningVictimsCaption = "Confirmation";

// The turn cycle.
inline constexpr const char* kSingleCapturer = "Vous avez un unique pion qui peut prendre";

// Commands.
inline constexpr const char* kLevelQuestion = "Voulez-vous jouer avec le niveau avancé?";
inline constexpr const char* kLevelTitle = "Choix du niveau de l'ordinateur";
inline constexpr const char* kNumberingQuestion = "Numéroter les pions ?";
inline constexpr const char* kNumberingTitle = "Option de numérotation";
inline constexpr const char* kLayoutQuestion = "Voulez-vous commencer avec Lahimbela à droite?";
inline constexpr const char* kLayoutTitle = "Choix du premier Lahimbela";
inline constexpr const char* kFirstMoveByHand =
    "Exécutez le premier coup à faire jouer par l'ordinateur.";
inline constexpr const char* kNothingToUndo = "Il n'y a aucun coup à annuler.";
// Asked before "Nouveau jeu" and "Disposition Laha-bela" throw away a game that has moves.
inline constexpr const char* kAbandonQuestion = "Abandonner la partie en cours ?";
inline constexpr const char* kDontAskAgain = "Ne plus demander";

// Files.
inline constexpr const char* kErrorCaption = "Erreur";
inline constexpr const char* kWriteError = "Erreur lors de l'écriture du fichier: ";
inline constexpr const char* kReadError = "Erreur de lecture du fichier: ";
inline constexpr const char* kLogError = "Le fichier log du jeu ne peut pas être écrit: ";
inline constexpr const char* kLogErrorEnding = "\r\nLe jeu continue sans être enregistré.";
// The log has stopped, or could not be made: its path, with its folder. Then a new log works.
std::string LogFailure(const std::string& path);
std::string LogWorksAgain(const std::string& path);
// A file the player named that is a folder, a FIFO or a device, as the reason of a refusal.
inline constexpr const char* kNotAFile =
    "ce n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)";
// A file that cannot be read (kReadError and its path), and why when that helps: no regular
// file; for a log, one larger than a log is read (records/LogReplay.h).
std::string ReadError(const std::string& path, FileReadFault fault);
std::string LogReadError(const std::string& path, FileReadFault fault);
// Game records: one refused names the file, the line (none for the file as a whole) and why.
std::string RecordRefused(const std::string& path, const RecordError& error);
// The game kept for the next start is refused as a record: a new game begins instead, and the
// file has been moved aside for the player (ResumeFile), or else kept as it is.
std::string ResumeRefused(const std::string& path, const RecordError& error, bool movedAside);
// It cannot be read at all, or is no regular file: a new game begins, the file is kept as it is.
std::string ResumeUnreadable(const std::string& path, bool notAFile);
// Another copy of the program keeps its game: this one's is not kept.
inline constexpr const char* kResumeOwnedElsewhere =
    "Morvelan est déjà ouvert et garde sa partie pour la reprise au démarrage : la partie de "
    "cette fenêtre ne sera pas gardée.";
// Why a record is refused, from its fault and details.
std::string RecordReasonText(const RecordError& error);
inline constexpr const char* kResumeWriteError =
    "La partie ne peut pas être gardée pour la reprise au démarrage : ";
// The Expert's endgame tables, when their file could not be used or the tables built could not
// be saved there: why, in French, and that the computer plays with them from now on; empty when
// there is nothing to tell.
std::string EndgameTablesText(const computer_detail::EndgameLoad& load);

// The status line.
inline constexpr const char* kTurn = "TOUR :";
inline constexpr const char* kBeginnerLevel = "Niveau \"Débutant\".";
inline constexpr const char* kAdvancedLevel = "Niveau \"Avancé\".";
inline constexpr const char* kExpertLevel = "Niveau \"Expert\".";
inline constexpr const char* kVela = "VELA";
inline constexpr const char* kRiatra = "RIATRA";

// The guidance line, the first part of the status line: what the player is to do now, whose
// turn it is in which mode, and the match.
struct GuidanceFacts {
    enum class Step {
        Move,             // a person picks a piece and moves it
        PieceChosen,      // a person has chosen a piece and picks its destination
        MustCapture,      // the piece pressed may not move: another must capture
        HandPlayedFirst,  // the person plays the computer's first move at the board
        Chain,            // the moving piece may capture again
        Choice,           // the person picks the victim, by approach or by withdrawal
        Thinking,         // the computer searches
        ComputerMoveShown,
        Replay,          // the log replay shows the board
        UnreadableLine,  // the replay's selected move line cannot be read: it changes nothing
        HintSearch,      // the computer searches a hint for the person to move
        HintShown,       // the hint is drawn over the board
        PastMove,        // the board shows the position after a past move of the game
        GameOver,        // the game-end message is up over the finished game
    };
    Step step = Step::Move;
    Side sideToMove = Side::B;
    bool againstComputer = false;
    // While the computer searches: the positions examined so far and the whole seconds elapsed.
    std::uint64_t nodes = 0;
    int seconds = 0;
    // While a fixed level searches: the root candidates done and their number (0: not known,
    // as at "Expert").
    int candidatesDone = 0;
    int candidatesTotal = 0;
    // The hint shown: the labels of the points its piece stands on, origin first, and the
    // number of pieces it takes.
    std::vector<int> hintPath;
    int hintCaptures = 0;
    // The past move shown: its side and its notation ("31->22:4,13,").
    Side pastMoveSide = Side::B;
    std::string pastMove;
    Match match;
};
std::string Guidance(const GuidanceFacts& facts);
// A count with its thousands apart ("12 345", with no-break spaces).
std::string GroupedCount(std::uint64_t count);

}  // namespace text
