#pragma once

// The colours of the fixed windows, whatever scheme the desktop has. Both
// palettes set every colour role in every colour group (active, inactive,
// disabled), so that nothing of a desktop's scheme mixes into a window:
// a role left unset would take the desktop's colour, a light selection on
// the window's white under a dark scheme.

#include <QPalette>

namespace die {

// Qt's standard light palette, the one Fusion draws with where the desktop
// sets no scheme of its own.
QPalette standardLightPalette();

// The windows' own: white backgrounds, text boxes and button faces, black
// text, a grey disabled text that still reads on white; every other role,
// the selection's colours among them, as the standard light palette has it.
QPalette lightScheme();

} // namespace die
