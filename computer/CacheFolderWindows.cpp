#include <cstdlib>

#include "computer/CacheFolder.h"
#include "records/Utf16.h"

namespace computer_detail {

const char* const kCacheFolderShown = "%LOCALAPPDATA%\\morvelan";
const char* const kCacheFolderVariables = "LOCALAPPDATA";

std::string CacheFile(const std::string& name) {
    // The wide environment, as the user's folder may have any name.
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || *local == L'\0') return "";
    return Utf8FromWide(local) + "\\morvelan\\" + name;
}

}  // namespace computer_detail
