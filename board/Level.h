#pragma once

// The computer's level: "Débutant" and "Avancé" are the program's two fixed levels; "Expert" is
// a stronger search of its own, bounded by time (or, for tests and matches, by depth or nodes).
// The game log names it on its level lines.
enum class Level { Beginner, Advanced, Expert };
