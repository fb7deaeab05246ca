#pragma once

// The two sides and what a point holds.
//
// Side a (yellow) starts in the two top rows of the picture, side b (brown) in the two bottom
// rows. The letters are the game's own: they name the sides in the log ("joueur a: ..."), in
// the saved game and in the messages.
//
// A point holds nothing or a piece of a side. The enumerators carry the content letters of the
// saved game: 'V' empty, 'a' and 'b' pieces. (The saved game also writes 'A' and 'B' for a piece
// that the player sees highlighted; a highlight is the program's, not the game's: see
// records/SavedGame.h.)

#include <optional>

enum class Side : char { A = 'a', B = 'b' };

constexpr Side Other(Side side) {
    return side == Side::A ? Side::B : Side::A;
}
constexpr char Letter(Side side) {
    return static_cast<char>(side);
}
// 'a' or 'b' (either case) as a side.
constexpr std::optional<Side> SideFromLetter(char letter) {
    if (letter == 'a' || letter == 'A') return Side::A;
    if (letter == 'b' || letter == 'B') return Side::B;
    return std::nullopt;
}

enum class Content : char { Empty = 'V', A = 'a', B = 'b' };

constexpr char Letter(Content content) {
    return static_cast<char>(content);
}
// The content of a letter 'V', 'a' or 'b', or nullopt for any other.
constexpr std::optional<Content> ContentFromLetter(char letter) {
    switch (letter) {
        case 'V':
            return Content::Empty;
        case 'a':
            return Content::A;
        case 'b':
            return Content::B;
        default:
            return std::nullopt;
    }
}

constexpr Content PieceOf(Side side) {
    return side == Side::A ? Content::A : Content::B;
}
constexpr bool IsEmpty(Content content) {
    return content == Content::Empty;
}
// The side whose piece it is; nullopt for an empty point.
constexpr std::optional<Side> Owner(Content content) {
    switch (content) {
        case Content::A:
            return Side::A;
        case Content::B:
            return Side::B;
        default:
            return std::nullopt;
    }
}
constexpr bool Holds(Content content, Side side) {
    return Owner(content) == side;
}
