// Where a program takes Qt's plugins and Qt's folders from. A copy of the
// probe (foldersprobe.cpp), which starts as the programs do, runs in a
// folder of its own: its plugins must come from Qt's installed plugin
// folder and the user's QT_PLUGIN_PATH only, and each of Qt's folders must
// be the one a bare Qt program is given, also beside a qt.conf that sends
// every folder of Qt's to a planted one.

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ProbeOutput
{
    QMap<QString, QString> before, after; // Qt's folders, by their keys in a qt.conf
    QStringList plugins;
    QString environment;
    QString failure; // how the probe failed, if it did
};

class ProbeCopy
{
public:
    explicit ProbeCopy(bool withQtConf)
    {
        QVERIFY(m_top.isValid());
        QVERIFY(QDir(m_top.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(m_top.path()).mkpath(QStringLiteral("planted/platforms")));
        QVERIFY(QDir(m_top.path()).mkpath(QStringLiteral("user")));
        QVERIFY(QDir(m_top.path()).mkpath(QStringLiteral("other")));
        QVERIFY(QFile::copy(QStringLiteral(RONDELAY_FOLDERS_PROBE), program()));
        if (!withQtConf)
            return;
        QFile conf(folder() + QStringLiteral("/qt.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[Paths]\nPrefix=%1\nPlugins=%1\n").arg(planted()).toUtf8());
    }

    QString top() const { return QDir(m_top.path()).canonicalPath(); }
    QString folder() const { return top() + QStringLiteral("/bin"); }
    QString program() const { return folder() + QStringLiteral("/probe"); }
    QString planted() const { return top() + QStringLiteral("/planted"); }

private:
    QTemporaryDir m_top;
};

// Runs `program` with QT_PLUGIN_PATH set to `pluginPath`, or unset where it
// is null.
ProbeOutput runProbe(const QString &program, const QString &pluginPath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
    if (!pluginPath.isNull())
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), pluginPath);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setWorkingDirectory(QDir::tempPath());
    probe.start(program, {});
    ProbeOutput output;
    if (!probe.waitForFinished(60'000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        output.failure = QStringLiteral("%1 failed (%2): %3")
                             .arg(program, probe.errorString(), QString::fromLocal8Bit(probe.readAllStandardError()));
        return output;
    }
    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QString kind = line.section(u' ', 0, 0);
        const QString value = line.section(u' ', 1);
        if (kind == u"before" || kind == u"after")
            (kind == u"before" ? output.before : output.after)[value.section(u'=', 0, 0)] = value.section(u'=', 1);
        else if (kind == u"plugins")
            output.plugins << value;
        else if (kind == u"environment")
            output.environment = value;
    }
    return output;
}

} // namespace

class TestPluginSearch : public QObject
{
    Q_OBJECT

private slots:
    void searchesInstalledAndUserFoldersOnly_data();
    void searchesInstalledAndUserFoldersOnly();
    void keepsQtsFolders_data();
    void keepsQtsFolders();
};

void TestPluginSearch::searchesInstalledAndUserFoldersOnly_data()
{
    // {user} and {other} are folders of the user's, {missing} none at all,
    // {copy} the copy's own folder, {installed} Qt's installed plugin folder.
    QTest::addColumn<QString>("pluginPath");
    QTest::addColumn<QStringList>("expected");
    const QString installed = QStringLiteral("{installed}");
    QTest::newRow("no QT_PLUGIN_PATH") << QString() << QStringList{installed};
    QTest::newRow("an empty QT_PLUGIN_PATH") << QStringLiteral("") << QStringList{installed};
    QTest::newRow("a folder of the user's") << QStringLiteral("{user}") << QStringList{"{user}", installed};
    QTest::newRow("two folders") << QStringLiteral("{other}:{user}") << QStringList{"{other}", "{user}", installed};
    QTest::newRow("a folder that is not there") << QStringLiteral("{missing}:{user}") << QStringList{"{user}", installed};
    QTest::newRow("the installed folder") << QStringLiteral("{installed}") << QStringList{installed};
    // A user who names the program's folder asked for it.
    QTest::newRow("the program's own folder")
        << QStringLiteral("{copy}:{user}") << QStringList{"{copy}", "{user}", installed};
}

void TestPluginSearch::searchesInstalledAndUserFoldersOnly()
{
    QFETCH(QString, pluginPath);
    QFETCH(QStringList, expected);
    ProbeCopy copy(false);
    const auto fill = [&](QString text) {
        return text.replace(QStringLiteral("{user}"), copy.top() + QStringLiteral("/user"))
            .replace(QStringLiteral("{other}"), copy.top() + QStringLiteral("/other"))
            .replace(QStringLiteral("{missing}"), copy.top() + QStringLiteral("/missing"))
            .replace(QStringLiteral("{copy}"), copy.folder())
            .replace(QStringLiteral("{installed}"),
                     QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).canonicalPath());
    };
    if (!pluginPath.isNull())
        pluginPath = fill(pluginPath);
    for (QString &path : expected)
        path = fill(path);

    const ProbeOutput output = runProbe(copy.program(), pluginPath);
    QVERIFY2(output.failure.isEmpty(), qPrintable(output.failure));
    // As one text, so that a failure shows the folders.
    QCOMPARE(output.plugins.join(u':'), expected.join(u':'));
    // QT_PLUGIN_PATH as the user gave it.
    QCOMPARE(output.environment, pluginPath.isNull() ? QStringLiteral("unset") : pluginPath);
}

void TestPluginSearch::keepsQtsFolders_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("failure");
    // Qt's own folders: a bare Qt program's, in a folder with no qt.conf.
    const ProbeOutput reference = runProbe(QStringLiteral(RONDELAY_FOLDERS_REFERENCE), QString());
    QVERIFY2(reference.failure.isEmpty(), qPrintable(reference.failure));
    QVERIFY(!reference.after.isEmpty());
    ProbeCopy copy(true);
    const ProbeOutput program = runProbe(copy.program(), QString());
    for (auto folder = reference.after.cbegin(); folder != reference.after.cend(); ++folder) {
        QTest::addRow("%s", qPrintable(folder.key()))
            << folder.value() << program.before.value(folder.key())
            << program.after.value(folder.key()) << program.failure;
    }
}

void TestPluginSearch::keepsQtsFolders()
{
    QFETCH(QString, expected);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(before, expected);
    QCOMPARE(after, expected);
}

QTEST_GUILESS_MAIN(TestPluginSearch)

#include "tst_pluginsearch.moc"
