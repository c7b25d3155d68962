#pragma once

// For the suites whose fairness windows come from the module, as in the
// program. A window that cannot be made is reported in a modal message,
// which would hold such a suite until its time-out, so each checks first
// that the module loads.

#include "fairnesswindowloader.h"

#include <QPluginLoader>
#include <QString>

namespace fairnesstest {

// Empty when the program's fairness module loads; else why it does not.
inline QString moduleLoadFailure()
{
    QPluginLoader loader(fairness::fairnessModulePath());
    return loader.load() ? QString() : loader.fileName() + QStringLiteral(": ") + loader.errorString();
}

} // namespace fairnesstest
