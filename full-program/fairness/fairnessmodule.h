#pragma once

// The one thing the fairness module offers the program: new fairness
// windows. The module's root object implements this interface; the
// program finds it with qobject_cast after QPluginLoader has loaded the
// module (fairnesswindowloader.h).

#include "fairnessview.h"

#include <QtPlugin>

namespace fairness {

class FairnessWindowFactory
{
public:
    virtual ~FairnessWindowFactory() = default;
    // A new window with no parent, owned by the caller.
    virtual FairnessView *newWindow() const = 0;
};

} // namespace fairness

// The interface's name carries a digest of the headers whose types cross
// into the module (RONDELAY_FAIRNESS_INTERFACE, set by the build), so that a
// program never takes a module built against other ones, as after an
// upgrade while it runs.
#define FairnessWindowFactory_iid "org.rondelay.RondelayAdv.FairnessWindowFactory/" RONDELAY_FAIRNESS_INTERFACE
Q_DECLARE_INTERFACE(fairness::FairnessWindowFactory, FairnessWindowFactory_iid)
