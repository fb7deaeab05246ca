#pragma once

// The two sides and what a point holds.
//
// Side a (yellow) starts in the two top rows of the picture, side b (brown) in the two bottom
// rows. The letters are the game's own: they name the sides in the log ("joueur a: ..."), in
// the saved game and in the messages.
//
// A point holds nothing, a piece of a side, or a marked piece of a side. A mark highlights a
// piece for the player (the selected piece, the piece in the middle of a capture chain, the two
// candidates of a capture choice) and never changes whose piece it is. The enumerators carry
// the content letters of the saved game: 'V' empty, 'a' and 'b' pieces, 'A' and 'B' marked
// pieces.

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

enum class Content : char { Empty = 'V', A = 'a', B = 'b', MarkedA = 'A', MarkedB = 'B' };

constexpr char Letter(Content content) {
    return static_cast<char>(content);
}
// The content of a saved-game byte, or nullopt for any other byte.
constexpr std::optional<Content> ContentFromLetter(char letter) {
    switch (letter) {
        case 'V':
            return Content::Empty;
        case 'a':
            return Content::A;
        case 'b':
            return Content::B;
        case 'A':
            return Content::MarkedA;
        case 'B':
            return Content::MarkedB;
        default:
            return std::nullopt;
    }
}

constexpr Content PieceOf(Side side) {
    return side == Side::A ? Content::A : Content::B;
}
constexpr Content MarkedPieceOf(Side side) {
    return side == Side::A ? Content::MarkedA : Content::MarkedB;
}
constexpr bool IsEmpty(Content content) {
    return content == Content::Empty;
}
constexpr bool IsMarked(Content content) {
    return content == Content::MarkedA || content == Content::MarkedB;
}
// The side whose piece it is, marked or not; nullopt for an empty point.
constexpr std::optional<Side> Owner(Content content) {
    switch (content) {
        case Content::A:
        case Content::MarkedA:
            return Side::A;
        case Content::B:
        case Content::MarkedB:
            return Side::B;
        default:
            return std::nullopt;
    }
}
constexpr bool Holds(Content content, Side side) {
    return Owner(content) == side;
}
constexpr Content Marked(Content content) {
    const std::optional<Side> owner = Owner(content);
    return owner ? MarkedPieceOf(*owner) : Content::Empty;
}
constexpr Content Unmarked(Content content) {
    const std::optional<Side> owner = Owner(content);
    return owner ? PieceOf(*owner) : Content::Empty;
}
