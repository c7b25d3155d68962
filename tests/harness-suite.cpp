// A QtTest suite for the harness's own tests (tests/desktop/skips.sh and
// tests/untouched-rule.sh), which choose its functions by name: one passes,
// one skips, one skips one row of two, one fails, and one saves what a Qt
// program keeps between runs.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

class HarnessSuite : public QObject
{
    Q_OBJECT

private slots:
    void passes() { QCOMPARE(QString::number(6), QStringLiteral("6")); }
    void skips() { QSKIP("a tool it needs is missing"); }
    void skipsARow_data();
    void skipsARow();
    void fails() { QFAIL("a fault"); }
    void savesSettings();
};

void HarnessSuite::skipsARow_data()
{
    QTest::addColumn<bool>("there");
    QTest::newRow("tool there") << true;
    QTest::newRow("tool missing") << false;
}

void HarnessSuite::skipsARow()
{
    QFETCH(bool, there);
    if (!there)
        QSKIP("this row's tool is missing");
    QVERIFY(there);
}

// Its settings and a file in its cache, where Qt puts them for the user.
void HarnessSuite::savesSettings()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("rondelay-harness"),
                       QStringLiteral("suite"));
    settings.setValue(QStringLiteral("seen"), true);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QVERIFY(QDir().mkpath(cache));
    QFile seen(cache + QStringLiteral("/seen"));
    QVERIFY(seen.open(QIODevice::WriteOnly));
}

QTEST_GUILESS_MAIN(HarnessSuite)
#include "harness-suite.moc"
