#include "fairnesswindowloader.h"

#include "fairnessmodule.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPluginLoader>

namespace fairness {

QString fairnessModulePath()
{
    // The program's own directory, from the kernel's record of its file,
    // never from the command line or the environment.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(RONDELAY_FAIRNESS_MODULE)));
}

std::unique_ptr<FairnessView> windowFromModule(const QString &path)
{
    // The loader is not unloaded when it goes: the module stays loaded for
    // the windows it has made and for the next one.
    QPluginLoader loader(path);
    QString failure;
    if (QObject *root = loader.instance()) {
        if (auto *factory = qobject_cast<FairnessWindowFactory *>(root))
            return std::unique_ptr<FairnessView>(factory->newWindow());
        failure = QApplication::translate("fairness", "it makes no fairness windows.");
    } else {
        failure = loader.errorString();
    }
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                         QApplication::translate("fairness", "The fairness window could not be opened from %1: %2")
                             .arg(QDir::toNativeSeparators(path), failure));
    return nullptr;
}

} // namespace fairness
