/*
 * Builds the program's name, version, window caption and About-box texts as QStrings, each decoded
 * from UTF-8. The texts that need the name or version take them from name() and version(), so each
 * of those is written once. The version comes from a macro set when the program is built.
 */
#include "shell/ProgramText.h"

namespace {
constexpr const char* kName = "Morvelan";
constexpr const char* kVersion = MORVELAN_VERSION;
}  // namespace

namespace program_text {

QString name() {
    return QString::fromUtf8(kName);
}

QString version() {
    return QString::fromUtf8(kVersion);
}

// The name and the version joined by one space.
QString caption() {
    return name() + QLatin1Char(' ') + version();
}

QString aboutCaption() {
    return QString::fromUtf8("A propos de %1").arg(name());
}

QString aboutTitle() {
    return QString::fromUtf8("%1, version %2").arg(name(), version());
}

QString aboutSubtitle() {
    return QString::fromUtf8("Jeu de prise à deux joueurs sur un plateau de 5 × 9 points");
}

QString aboutLicence() {
    return QString::fromUtf8("%1 est un logiciel libre, sous licence GPL-3.0-or-later.")
        .arg(caption());
}

QString aboutOrigin() {
    return QString::fromUtf8("Écrit par l'équipe %1").arg(name());
}

QString aboutLogsLabel() {
    return QString::fromUtf8("Les parties sont enregistrées :");
}

}  // namespace program_text
