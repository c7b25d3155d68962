#pragma once

// The top-level windows of the program a desktop suite is built for: the
// same suite source is built once against Rondelay's window and once, with
// RONDELAY_ADV defined, against Rondelay Adv's two windows (both programs
// name their main window Form1, so one executable cannot hold both).

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#ifdef RONDELAY_ADV
#include "form1.h"
#include "form2.h"
#else
#include "form1.h"
#endif

namespace programwindows {

struct WindowKind {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

inline std::vector<WindowKind> all()
{
#ifdef RONDELAY_ADV
    return {{"rondelay-adv Form1", [] { return std::unique_ptr<QWidget>(new Form1); }},
            {"rondelay-adv Form2", [] { return std::unique_ptr<QWidget>(new Form2); }}};
#else
    return {{"rondelay Form1", [] { return std::unique_ptr<QWidget>(new Form1); }}};
#endif
}

} // namespace programwindows
