#include "fairnesswindowloader.h"

#include "fairnessmodule.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPluginLoader>

namespace fairness {

QString fairnessModulePath()
{
    // The program's own file as the kernel records it. Where /proc is not
    // mounted, Qt's applicationDirPath() would look the program's name up
    // on PATH instead, and a module must never be found through the
    // environment: then there is no path, and no fairness window.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (program.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(program).dir().filePath(QStringLiteral(RONDELAY_FAIRNESS_MODULE)));
}

std::unique_ptr<FairnessView> windowFromModule(const QString &path)
{
    QString failure;
    if (!QDir::isAbsolutePath(path)) {
        // A relative name would be looked for in Qt's plugin paths and the
        // loader's search path.
        failure = QApplication::translate("fairness", "the program's own folder is not known.");
    } else {
        // The loader is not unloaded when it goes: the module stays loaded
        // for the windows it has made and for the next one.
        QPluginLoader loader(path);
        if (QObject *root = loader.instance()) {
            if (auto *factory = qobject_cast<FairnessWindowFactory *>(root))
                return std::unique_ptr<FairnessView>(factory->newWindow());
            failure = QApplication::translate("fairness", "it is not the module this program was built with.");
        } else {
            failure = loader.errorString();
        }
    }
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                         QApplication::translate("fairness", "The fairness window could not be opened from %1: %2")
                             .arg(QDir::toNativeSeparators(path), failure));
    return nullptr;
}

} // namespace fairness
