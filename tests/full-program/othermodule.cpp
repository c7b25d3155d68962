// A Qt plugin under the fairness interface's family of names but not its
// name, as a fairness module built against other headers would be.

#include <QObject>
#include <QtPlugin>

class OtherModule : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.rondelay.RondelayAdv.FairnessWindowFactory/0000000000000000")
};

#include "othermodule.moc"
