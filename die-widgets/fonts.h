#pragma once

// The two typefaces the windows ask for, and the Debian fonts that stand in
// for them. Sizes are in pixels, so text keeps its place in the layout
// whatever DPI the screen reports.

#include <QFont>

namespace die {

inline constexpr auto kSansSerifFamily = "MS Sans Serif";
inline constexpr auto kComicFamily = "Comic Sans MS";

// 13.5 pt, 15.75 pt, 9.75 pt and 8.25 pt at 96 dots per inch.
inline constexpr int kSansSerifPixels = 18;
inline constexpr int kTitlePixels = 21;
inline constexpr int kSmallPixels = 13;
inline constexpr int kDefaultPixels = 11;

// Maps the two families to the nearest fonts installed. Call once, before
// any widget exists.
void installFontSubstitutions();

QFont sansSerifFont(int pixelSize = kSansSerifPixels, bool bold = false);
QFont titleFont(); // the underlined program title over the cube

} // namespace die
