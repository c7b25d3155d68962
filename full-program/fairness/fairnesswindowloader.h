#pragma once

// Where the owners of fairness windows get them. The windows and their
// charts are built into a module that lies at a fixed place relative to
// the program (RONDELAY_FAIRNESS_MODULE, set by the build); it is loaded on
// the first call and stays loaded.

#include "fairnessview.h"

#include <QString>

#include <functional>
#include <memory>

namespace fairness {

// Makes a new fairness window; null when none could be made, which the
// maker has already told the user.
using WindowMaker = std::function<std::unique_ptr<FairnessView>()>;

// The module the program ships with, at its place beside the program's
// own file; empty when that file cannot be known.
QString fairnessModulePath();

// A new window from the module at `path`, which must be absolute. When the
// module cannot be loaded or is not one this program was built with, a
// message names the reason, and there is no window; the program goes on.
std::unique_ptr<FairnessView> windowFromModule(const QString &path = fairnessModulePath());

} // namespace fairness
