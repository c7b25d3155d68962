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

#define FairnessWindowFactory_iid "org.rondelay.RondelayAdv.FairnessWindowFactory/1.0"
Q_DECLARE_INTERFACE(fairness::FairnessWindowFactory, FairnessWindowFactory_iid)
