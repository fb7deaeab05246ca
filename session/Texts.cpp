/*
 * Builds the French texts the session shows: the sentence for a match's news, and the guidance
 * line joined from the step, the turn and the match. It also words why a game record was refused,
 * with its line, and the messages about the resume file, the game log and the computer's endgame
 * tables. The helpers in the unnamed namespaces serve only these builders.
 */
#include "session/Texts.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "records/GameRecord.h"
#include "session/ResumeFile.h"

namespace text {

namespace {
template <typename... Args>
std::string Format(const char* format, Args... args) {
    // snprintf writes at most 255 bytes and a terminating zero, so a longer sentence comes back
    // cut. The arguments go through a C variadic call, so only characters, numbers and C strings
    // fit.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}
}  // namespace

std::string MatchNewsSentence(const MatchNews& news) {
    // Both letters are taken for every kind, though each sentence uses one or both. The None kind
    // leaves the switch and gives an empty string.
    const char loser = Letter(news.loser);
    const char winner = Letter(news.winner);
    switch (news.kind) {
        case MatchNews::Kind::RiatraLost:
            return Format(
                "Le joueur '%c' est vaincu au Riatra, il doit affranchir les Vela pour rattraper "
                "le jeu.",
                loser);
        case MatchNews::Kind::VelaLost:
            return Format(
                "le joueur '%c' est vaincu au Vela, il possède encore %d chances pour rattraper "
                "le jeu.",
                loser, news.chancesLeft);
        case MatchNews::Kind::AllVelaLost:
            return Format(
                "'%c' est vaincu à tous les Vela, le Joueur '%c' a donc gagné au jeu de Morvelan.",
                loser, winner);
        case MatchNews::Kind::Freed:
            return Format("Bravo, Le joueur '%c' est affranchi du Vela, on recommence le Riatra.",
                          winner);
        case MatchNews::Kind::None:
            break;
    }
    return std::string();
}

namespace {
constexpr const char* kSeparator = " · ";
// U+00A0, between the thousands of a count.
constexpr const char* kNoBreakSpace = "\u00A0";
// Digits per group in GroupedCount, counted from the right.
constexpr int kGroup = 3;
constexpr const char* kArrow = " \u2192 ";

// While the candidates are known (a total above zero), the count says which candidate the search
// is on. Otherwise only the positions examined and the seconds are given, with the positions
// grouped by GroupedCount.
std::string SearchCount(const GuidanceFacts& facts) {
    // "coup 12 sur 31, 27 077 559 positions, 3 s" while the candidates are known.
    if (facts.candidatesTotal > 0)
        return "coup " + std::to_string(facts.candidatesDone) + " sur " +
               std::to_string(facts.candidatesTotal) + ", " + GroupedCount(facts.nodes) +
               " positions, " + std::to_string(facts.seconds) + " s";
    return GroupedCount(facts.nodes) + " positions examinées, " + std::to_string(facts.seconds) +
           " s";
}

// "Conseil : 40 → 31 → 32, prend 5 pions".
std::string HintText(const GuidanceFacts& facts) {
    std::string text = "Conseil : ";
    // The arrow goes only between points, never before the first; an empty path leaves just the
    // heading.
    for (std::size_t i = 0; i < facts.hintPath.size(); ++i) {
        if (i > 0) text += kArrow;
        text += std::to_string(facts.hintPath[i]);
    }
    // Captures are added only when there is at least one, in the singular for exactly one.
    if (facts.hintCaptures > 0)
        text += ", prend " + std::to_string(facts.hintCaptures) +
                (facts.hintCaptures == 1 ? " pion" : " pions");
    return text;
}

const char* ColourOf(Side side) {
    // Side A is yellow; any other side is brown.
    return side == Side::A ? "jaune" : "marron";
}

std::string StepText(const GuidanceFacts& facts) {
    using Step = GuidanceFacts::Step;
    // Thinking and HintSearch append the live search count. HintShown, GameOver and PastMove take
    // their text from elsewhere or from the facts. The other steps are fixed sentences.
    switch (facts.step) {
        case Step::Move:
            return "Faites glisser un pion, ou cliquez-le puis sa destination";
        case Step::PieceChosen:
            return "Cliquez la destination du pion choisi";
        case Step::MustCapture:
            return "Prise obligatoire : jouez un des pions entourés";
        case Step::HandPlayedFirst:
            return "Jouez vous-même le premier coup de l'ordinateur";
        case Step::Chain:
            return "Continuez la prise, ou Échap pour finir";
        case Step::Choice:
            return "Cliquez le pion à prendre";
        case Step::Thinking:
            return "L'ordinateur réfléchit… " + SearchCount(facts);
        case Step::ComputerMoveShown:
            return "Cliquez ou appuyez sur Espace pour jouer son coup";
        case Step::Replay:
            return "Relecture du journal : choisissez une ligne";
        case Step::UnreadableLine:
            return "Ligne illisible : elle ne change rien.";
        case Step::HintSearch:
            return "L'ordinateur cherche un conseil… " + SearchCount(facts);
        case Step::HintShown:
            return HintText(facts);
        case Step::GameOver:
            return kGameEndCaption;
        case Step::PastMove:
            return std::string("Position après le coup de ") + ColourOf(facts.pastMoveSide) + " " +
                   facts.pastMove + " (lecture seule) : Fin ou « Revenir à la partie » pour jouer";
    }
    // Reached only for a value outside the enumerators named above.
    return std::string();
}

std::string TurnText(const GuidanceFacts& facts) {
    const std::string colour = ColourOf(facts.sideToMove);
    // Against the computer, side B is addressed directly as "vous".
    if (!facts.againstComputer) return "2 joueurs, au tour de " + colour;
    if (facts.sideToMove == Side::B) return "Contre l'ordinateur, à vous (" + colour + ")";
    return "Contre l'ordinateur, au tour de " + colour;
}

std::string MatchText(const Match& match) {
    if (!match.velaMatch) return "Riatra";
    if (!match.velaSide) return "Vela";
    // Chances left never go below zero, so losses beyond kVelaChances read as none remaining;
    // exactly one left takes the singular.
    const int left = std::max(0, kVelaChances - match.velaLosses);
    std::string chances;
    if (left == 0)
        chances = "aucune chance restante";
    else
        chances = std::to_string(left) + (left == 1 ? " chance restante" : " chances restantes");
    return std::string("Vela de ") + ColourOf(*match.velaSide) + ", " + chances;
}
}  // namespace

std::string GameEndEnding(const std::string& logPath) {
    // Opens with a line break, so it starts on a new line after the text it ends.
    return "\r\nSi vous le souhaitez, vous pouvez sauver le fichier log du jeu (" + logPath +
           ")\r\navant de cliquer sur Ok.";
}

namespace {
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Labels(const std::vector<int>& labels) {
    std::string text;
    // At most kRecordListedLabels labels are listed, each followed by a comma: {4, 13} gives
    // "4,13,". More labels add kRecordExcerptCut after the listed ones, and none gives "rien".
    for (std::size_t i = 0; i < labels.size() && i < kRecordListedLabels; ++i)
        text += std::to_string(labels[i]) + ",";
    if (labels.size() > kRecordListedLabels) text += kRecordExcerptCut;
    return text.empty() ? "rien" : text;
}

std::string CampLetter(Side side) {
    return std::string("camp ") + Letter(side);
}

std::string WhereRefused(const RecordError& error) {
    // The line prefix appears only for a line above zero, so a fault with no line gives the reason
    // alone.
    return (error.line > 0 ? "ligne " + std::to_string(error.line) + " : " : std::string()) +
           RecordReasonText(error);
}
}  // namespace

std::string RecordReasonText(const RecordError& error) {
    // One reason per fault; the assert below catches a value this switch does not name.
    switch (error.fault) {
        case RecordFault::Unreadable:
            return "le fichier ne peut pas être lu";
        case RecordFault::TooLarge:
            return "le fichier est plus grand qu'une partie enregistrée ne peut l'être";
        case RecordFault::NotAFile:
            return kNotAFile;
        case RecordFault::Empty:
            return "le fichier est vide";
        case RecordFault::UnknownVersion:
            return "la version " + Quoted(error.found) +
                   " est inconnue : ce programme lit la version " +
                   std::to_string(kGameRecordVersion);
        case RecordFault::NotEnded:
            return "la ligne n'est pas terminée : la partie enregistrée est incomplète";
        case RecordFault::MissingLine:
            return "le fichier s'arrête avant sa ligne " + Quoted(error.expected);
        case RecordFault::UnexpectedLine:
            return "la ligne " + Quoted(error.expected) + " est attendue ici";
        case RecordFault::NotOneOf:
            return Quoted(error.found) + " n'est pas une des valeurs " + error.expected;
        case RecordFault::BadDate:
            return "la date n'est ni de la forme AAAA-MM-JJ HH:MM:SS ni vide";
        case RecordFault::BadVelaLosses:
            return "les défaites de la Vela ne sont pas un nombre de 0 à " +
                   std::to_string(kMaxRecordedVelaLosses);
        case RecordFault::RestrictionOutsideVela:
            return "la restriction de la Vela ne vaut qu'en Vela, avec un camp en Vela";
        case RecordFault::BadPosition:
            return "la position n'est pas faite des 46 caractères d'une partie sauvée (camp a "
                   "ou b, puis 45 parmi a, b, V, A, B)";
        case RecordFault::PositionSideDiffers:
            return "le camp qui joue dans la position n'est pas celui de la ligne \"side\"";
        case RecordFault::UnreadableMoveLine:
            return "ligne de coup illisible (\"joueur b: 31->22:4,13,\")";
        case RecordFault::PositionNotFirst:
            return "ce n'est pas une ligne de coup : une ligne de position ne vient qu'en premier";
        case RecordFault::NotAMoveLine:
            return "ce n'est pas une ligne de coup";
        case RecordFault::GameOver:
            return "la partie est déjà finie";
        case RecordFault::WrongSide:
            return "c'est au " + CampLetter(error.toMove) + " de jouer, pas au " +
                   CampLetter(error.mover);
        case RecordFault::PathOfNeitherForm:
            return "le chemin n'est ni celui d'une personne (chaque point entre deux pas deux "
                   "fois) ni celui de l'ordinateur (chaque point une fois)";
        case RecordFault::IllegalStep:
            return "le pas " + std::to_string(error.from) + "->" + std::to_string(error.to) +
                   " n'est pas permis";
        case RecordFault::PathGoesOn:
            return "le coup s'arrête en " + std::to_string(error.to) + " mais son chemin continue";
        case RecordFault::CapturesDiffer:
            return "le coup prend " + Labels(error.captured) + " mais la ligne nomme " +
                   Labels(error.named);
        case RecordFault::WrongCount:
            // Here expected carries the count as text, and found is what the record gave, quoted.
            return "la partie compte " + error.expected + " coups, pas " + Quoted(error.found);
        case RecordFault::LineAfterLast:
            return "rien ne peut suivre la dernière ligne";
    }
    assert(false && "a record fault without a text");
    return {};
}

std::string RecordRefused(const std::string& path, const RecordError& error) {
    return "Partie illisible : " + path + "\r\n" + WhereRefused(error);
}

namespace {
constexpr const char* kResumeMovedAside = "\r\nLe fichier a été gardé sous le nom ";
constexpr const char* kResumeKeptAsItIs =
    "\r\nLe fichier est laissé tel quel : la partie en cours ne sera pas gardée pour le "
    "prochain démarrage.";
}  // namespace

// The ending follows the rename in ResumeFile::Read. It gives either the name the file was moved
// to, or the sentence saying the file is left as it is and the game will not be kept.
std::string ResumeRefused(const std::string& path, const RecordError& error, bool movedAside) {
    return "La partie gardée pour la reprise au démarrage est illisible, une nouvelle partie "
           "commence.\r\n" +
           path + "\r\n" + WhereRefused(error) +
           (movedAside ? kResumeMovedAside + std::string(kDamagedResumeName) + "."
                       : std::string(kResumeKeptAsItIs));
}

// Always ends with the kept-as-it-is sentence, since Read keeps an unreadable file in place;
// notAFile chooses kNotAFile over the plain unreadable reason.
std::string ResumeUnreadable(const std::string& path, bool notAFile) {
    return "La partie gardée pour la reprise au démarrage ne peut pas être lue, une nouvelle "
           "partie commence.\r\n" +
           path + "\r\n" + (notAFile ? kNotAFile : "le fichier ne peut pas être lu") +
           kResumeKeptAsItIs;
}

std::string ReadError(const std::string& path, FileReadFault fault) {
    // Only NotAFile adds a reason; every other fault gives the bare message and path.
    if (fault != FileReadFault::NotAFile) return kReadError + path;
    std::string reason = kNotAFile;
    // kNotAFile is used inside sentences elsewhere. Here it stands after a line break as a
    // sentence of its own, so this copy's first character is set to 'C'.
    reason[0] = 'C';
    return kReadError + path + "\r\n" + reason + ".";
}

std::string LogReadError(const std::string& path, FileReadFault fault) {
    // TooLarge gets its own size sentence; every other fault is worded as ReadError words it.
    if (fault != FileReadFault::TooLarge) return ReadError(path, fault);
    return kReadError + path +
           "\r\nLe fichier est plus grand qu'un fichier log du jeu ne peut l'être (16 Mio, "
           "1 048 576 lignes).";
}

std::string EndgameTablesText(const computer_detail::EndgameLoad& load) {
    using computer_detail::EndgameFault;
    const std::string& path = load.path;
    std::string why;
    // None and Missing leave `why` empty, so the text can only say the tables were made.
    switch (load.fault) {
        case EndgameFault::None:
        case EndgameFault::Missing:
            break;
        case EndgameFault::NotAFile:
            why = path + " n'est pas un fichier ordinaire (un dossier, un tube ou un périphérique)";
            break;
        case EndgameFault::Unreadable:
            why = "le fichier " + path + " ne peut pas être lu";
            break;
        case EndgameFault::NotTables:
            why = "le fichier " + path + " n'est pas un fichier de tables de finale";
            break;
        case EndgameFault::OtherVersion:
            why = "le fichier " + path + " est d'une autre version";
            break;
        case EndgameFault::Damaged:
            why = "le fichier " + path + " est abîmé";
            break;
        case EndgameFault::Inconsistent:
            why = "les valeurs du fichier " + path + " ne suivent pas les règles du jeu";
            break;
    }
    // With no reason and the tables saved, there is nothing to tell, and the empty string says so.
    if (why.empty() && !load.notSaved) return std::string();
    std::string told =
        why.empty() ? "Les tables de finale de l'ordinateur ont été faites."
                    : "Les tables de finale de l'ordinateur ont dû être refaites : " + why + ".";
    // Not saving is told on its own line, whichever opening came before.
    if (load.notSaved)
        told += "\r\nElles ne peuvent pas être enregistrées dans " + path +
                " : elles seront refaites au prochain démarrage.";
    // Every told text ends by saying the computer uses the tables at once.
    return told + "\r\nL'ordinateur s'en sert dès maintenant.";
}

std::string LogFailure(const std::string& path) {
    // The path sits between the two fixed parts of the log error.
    return kLogError + path + kLogErrorEnding;
}

std::string LogWorksAgain(const std::string& path) {
    return "Le fichier log du jeu peut de nouveau être écrit.\r\nLa partie continue dans un "
           "nouveau fichier log : " +
           path;
}

std::string GroupedCount(std::uint64_t count) {
    // Separators are inserted from the right so the earlier positions stay valid. 27077559 gets
    // one at index 5 and then at 2, giving 27 077 559 with no-break spaces; three digits or fewer
    // get none.
    std::string text = std::to_string(count);
    for (int i = static_cast<int>(text.size()) - kGroup; i > 0; i -= kGroup)
        text.insert(static_cast<std::size_t>(i), kNoBreakSpace);
    return text;
}

std::string Guidance(const GuidanceFacts& facts) {
    const std::string step = StepText(facts);
    // Replay, UnreadableLine and GameOver stand alone; every other step is followed by the turn
    // and the match, joined by kSeparator.
    if (facts.step == GuidanceFacts::Step::Replay ||
        facts.step == GuidanceFacts::Step::UnreadableLine ||
        facts.step == GuidanceFacts::Step::GameOver)
        return step;
    return step + kSeparator + TurnText(facts) + kSeparator + MatchText(facts.match);
}

}  // namespace text
