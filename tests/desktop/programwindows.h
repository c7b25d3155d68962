#pragma once

// The top-level windows of both programs, for the desktop suites that check
// every window alike: Rondelay's window and Rondelay Adv's two.

#include "full-program/form1.h"
#include "full-program/form2.h"
#include "single-roll-program/form1.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace programwindows {

struct WindowKind {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

inline std::vector<WindowKind> all()
{
    return {{"rondelay Form1", [] { return std::unique_ptr<QWidget>(new rondelay::Form1); }},
            {"rondelay-adv Form1", [] { return std::unique_ptr<QWidget>(new rondelayadv::Form1); }},
            {"rondelay-adv Form2", [] { return std::unique_ptr<QWidget>(new Form2); }}};
}

// The programs' main windows, the ones with a pip board.
inline std::vector<WindowKind> mainWindows()
{
    auto windows = all();
    windows.pop_back();
    return windows;
}

} // namespace programwindows
