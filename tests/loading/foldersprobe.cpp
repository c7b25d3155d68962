// Prints where Qt looks for plugins and keeps its own folders, as seen from
// a program: each of Qt's folders before and after the application exists
// ("before NAME=PATH", "after NAME=PATH", NAME its key in a qt.conf), the
// library paths once it exists ("plugins PATH"), and QT_PLUGIN_PATH as the
// program leaves it ("environment VALUE", or "environment unset").
//
// Built twice: with RONDELAY_PROBE_PROGRAM, it starts as the programs do,
// on die::Application and the qt.conf built into them; without, it is a bare
// QCoreApplication, whose folders are Qt's own.

#include <QCoreApplication>
#include <QLibraryInfo>

#ifdef RONDELAY_PROBE_PROGRAM
#include "program.h"
#endif

#include <cstdio>

namespace {

constexpr struct
{
    QLibraryInfo::LibraryPath path;
    const char *name;
} kFolders[] = {
    {QLibraryInfo::PrefixPath, "Prefix"},
    {QLibraryInfo::DocumentationPath, "Documentation"},
    {QLibraryInfo::HeadersPath, "Headers"},
    {QLibraryInfo::LibrariesPath, "Libraries"},
    {QLibraryInfo::LibraryExecutablesPath, "LibraryExecutables"},
    {QLibraryInfo::BinariesPath, "Binaries"},
    {QLibraryInfo::PluginsPath, "Plugins"},
    {QLibraryInfo::QmlImportsPath, "QmlImports"},
    {QLibraryInfo::ArchDataPath, "ArchData"},
    {QLibraryInfo::DataPath, "Data"},
    {QLibraryInfo::TranslationsPath, "Translations"},
    {QLibraryInfo::ExamplesPath, "Examples"},
    {QLibraryInfo::TestsPath, "Tests"},
    {QLibraryInfo::SettingsPath, "Settings"},
};

void printFolders(const char *when)
{
    for (const auto &folder : kFolders)
        std::printf("%s %s=%s\n", when, folder.name, qPrintable(QLibraryInfo::path(folder.path)));
}

} // namespace

int main(int argc, char **argv)
{
    printFolders("before");
#ifdef RONDELAY_PROBE_PROGRAM
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    die::Application app("rondelay");
#else
    QCoreApplication app(argc, argv);
#endif
    printFolders("after");
    for (const QString &path : QCoreApplication::libraryPaths())
        std::printf("plugins %s\n", qPrintable(path));
    if (qEnvironmentVariableIsSet("QT_PLUGIN_PATH"))
        std::printf("environment %s\n", qgetenv("QT_PLUGIN_PATH").constData());
    else
        std::printf("environment unset\n");
    return 0;
}
