#include "shell/ProgramText.h"

namespace {
constexpr const char* kName = "Morvelan";
constexpr const char* kVersion = MORVELAN_VERSION;
}  // namespace

namespace program_text {

QString Name() {
    return QString::fromUtf8(kName);
}

QString Version() {
    return QString::fromUtf8(kVersion);
}

QString Caption() {
    return Name() + QLatin1Char(' ') + Version();
}

QString StatusText() {
    return QString::fromUtf8("%1 %2 — jeu de prise à deux joueurs, par l'équipe %1")
        .arg(Name(), Version());
}

QString AboutCaption() {
    return QString::fromUtf8("A propos de %1").arg(Name());
}

QString AboutTitle() {
    return QString::fromUtf8("%1, version %2").arg(Name(), Version());
}

QString AboutSubtitle() {
    return QString::fromUtf8("Jeu de prise à deux joueurs sur un plateau de 5 × 9 points");
}

QString AboutOrigin() {
    return QString::fromUtf8("Écrit par l'équipe %1").arg(Name());
}

QString AboutLogsLabel() {
    return QString::fromUtf8("Les parties sont enregistrées :");
}

}  // namespace program_text
