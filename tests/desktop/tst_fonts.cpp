// The typefaces the windows really draw with, and room for every caption:
// "MS Sans Serif" and "Comic Sans MS" must resolve to their Debian stand-ins
// (QFontInfo gives the family used, QFont::family() only the one asked
// for), and at that font each visible caption must fit inside its control.

#include "fonts.h"
#include "programwindows.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { die::installFontSubstitutions(); }
    void substitutesAreUsed_data() { windows(); }
    void substitutesAreUsed();
    void captionsFit_data() { windows(); }
    void captionsFit();

private:
    static void windows();
};

void TestFonts::windows()
{
    QTest::addColumn<int>("index");
    const auto kinds = programwindows::all();
    for (int i = 0; i < int(kinds.size()); ++i)
        QTest::newRow(kinds[std::size_t(i)].name) << i;
}


void TestFonts::substitutesAreUsed()
{
    QFETCH(int, index);
    auto window = programwindows::all()[std::size_t(index)].make();
    int checked = 0;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const QString asked = control->font().family();
        QString expected;
        if (asked == QLatin1String(die::kSansSerifFamily))
            expected = QStringLiteral("Liberation Sans");
        else if (asked == QLatin1String(die::kComicFamily))
            expected = QStringLiteral("Comic Neue");
        else
            continue;
        QVERIFY2(QFontInfo(control->font()).family() == expected,
                 qPrintable(QStringLiteral("%1 asks for %2 and gets %3, not %4")
                                .arg(control->objectName(), asked, QFontInfo(control->font()).family(), expected)));
        ++checked;
    }
    QVERIFY2(checked > 0, "no control asks for either typeface");
}

void TestFonts::captionsFit()
{
    QFETCH(int, index);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect client = window->rect();
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const programwindows::Caption caption = programwindows::captionOf(control);
        if (caption.text.isEmpty())
            continue;
        // The focus sink lies beyond the client area and is never seen.
        if (!client.intersects(QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size())))
            continue;
        const QFontMetrics metrics(control->font());
        const QSize needed(metrics.horizontalAdvance(caption.text), metrics.height());
        QVERIFY2(needed.width() <= caption.room.width() && needed.height() <= caption.room.height(),
                 qPrintable(QStringLiteral("\"%1\" in %2 needs %3x%4 pixels, has %5x%6")
                                .arg(caption.text, control->objectName())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(caption.room.width())
                                .arg(caption.room.height())));
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
