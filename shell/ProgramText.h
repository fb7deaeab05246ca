#pragma once

// The texts the program builds at run time from its name, version and origin: the window
// caption, the first part of the status line and the About box.

#include <QString>

namespace program_text {

QString Name();
QString Version();
// "Morvelan 1.0.0".
QString Caption();
// The free text of the status line's first part.
QString StatusText();

// The About box: its caption and its four text fields, top to bottom.
QString AboutCaption();
QString AboutTitle();
QString AboutSubtitle();
QString AboutOrigin();
QString AboutLogsLabel();

}  // namespace program_text
