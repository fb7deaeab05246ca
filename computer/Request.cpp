// The one way a search request is made from a game, for the program and the command line
// alike.

#include "board/Play.h"
#include "computer/Computer.h"

SearchRequest RequestFor(const Play& play, Level level) {
    SearchRequest request;
    request.position = play.position();
    request.velaMatch = play.match().velaMatch;
    request.handicap = play.handicap();
    request.level = level;
    request.earlierPositions = play.EarlierPositions();
    return request;
}
