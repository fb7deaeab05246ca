/*
 * Builds the path of a file in the cache folder. XDG_CACHE_HOME is used when it is set and not
 * empty; otherwise HOME/.cache is used, under the same condition.
 */
#include "computer/CacheFolder.h"

#include <cstdlib>

namespace computer_detail {

const char* const kCacheFolderShown = "$XDG_CACHE_HOME/morvelan";
const char* const kCacheFolderVariables = "XDG_CACHE_HOME, HOME";

std::string CacheFile(const std::string& name) {
    std::string folder;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache != '\0')
        folder = cache;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folder = std::string(home) + "/.cache";
    else
        return "";
    // E.g. HOME=/home/u with XDG_CACHE_HOME unset and name t.bin gives
    // /home/u/.cache/morvelan/t.bin.
    return folder + "/morvelan/" + name;
}

}  // namespace computer_detail
