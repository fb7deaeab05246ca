#pragma once

// The texts the program builds at run time from its name, version and origin: the window
// caption and the About box.

#include <QString>

namespace program_text {

QString name();
QString version();
// "Morvelan 1.0.0".
QString caption();

// The About box: its caption and its text fields, top to bottom.
QString aboutCaption();
QString aboutTitle();
QString aboutSubtitle();
// "Morvelan 1.0.0 est un logiciel libre, sous licence GPL-3.0-or-later."
QString aboutLicence();
QString aboutOrigin();
QString aboutLogsLabel();

}  // namespace program_text
