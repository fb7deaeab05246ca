// The one way a search request is made from a game, for the program and the command line
// alike.

#include "computer/Computer.h"

SearchRequest RequestFor(const Game& game, Level level) {
    SearchRequest request;
    request.position = game.position;
    request.velaMatch = game.match.velaMatch;
    request.handicap = game.handicap();
    request.level = level;
    request.earlierPositions = EarlierPositions(game);
    return request;
}
