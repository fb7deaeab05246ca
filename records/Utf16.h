#pragma once

// The program's text is UTF-8 inside; the Windows calls take UTF-16. These convert at that edge,
// in the Windows form of each piece that differs between systems (Windows builds only). A
// sequence that is no UTF-8 becomes U+FFFD, and back.

#include <string>

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);
