// The fairness module's root object: it makes the windows, which are built
// into the module with their charts.

#include "fairnessmodule.h"
#include "fairnesswindow.h"

#include <QObject>

namespace fairness {

class FairnessModule : public QObject, public FairnessWindowFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FairnessWindowFactory_iid)
    Q_INTERFACES(fairness::FairnessWindowFactory)

public:
    FairnessView *newWindow() const override { return new FairnessWindow; }
};

} // namespace fairness

#include "fairnessmodule.moc"
