// What a screen reader learns from the windows, read through QAccessible
// on the offscreen platform: every control has a name and the right role,
// the pip board is a picture named after what it shows and announces each
// roll, and the list boxes give their text through the text interface.

#include "fonts.h"
#include "programwindows.h"
#include "textbox.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Object names of the controls whose NameChanged events arrived.
QStringList nameChanges;

void recordUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged && event->object())
        nameChanges << event->object()->objectName();
}

// A captionless frame is a plain box around controls, not a control.
bool widgetIsFrame(QObject *object)
{
    return object && object->metaObject() == &QFrame::staticMetaObject;
}

QAccessibleInterface *accessible(QWidget *window, const char *name)
{
    QObject *control = window->findChild<QObject *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return QAccessible::queryAccessibleInterface(control);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlIsNamed_data() { windows(); }
    void everyControlIsNamed();
    void boardSaysWhatItShows_data();
    void boardSaysWhatItShows();
    void listReadsThroughTheTextInterface();

private:
    static void windows();
};

void TestAccessibility::initTestCase()
{
    die::installFontSubstitutions();
    QAccessible::installUpdateHandler(recordUpdate);
    // Only a platform with an active accessibility bridge (AT-SPI running)
    // sends announcements; offscreen has none.
    QAccessible::setActive(true);
}

void TestAccessibility::windows()
{
    QTest::addColumn<int>("index");
    const auto kinds = programwindows::all();
    for (int i = 0; i < int(kinds.size()); ++i)
        QTest::newRow(kinds[std::size_t(i)].name) << i;
}

void TestAccessibility::everyControlIsNamed()
{
    QFETCH(int, index);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(root);
    QCOMPARE(root->text(QAccessible::Name).trimmed(), window->windowTitle().trimmed());

    // Walk the whole tree: what a screen reader can reach.
    QList<QAccessibleInterface *> pending{root};
    int controls = 0;
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
        if (node == root)
            continue;
        const QString name = node->object() ? node->object()->objectName() : QString();
        const QAccessible::Role role = node->role();
        if (name == QLatin1String("Image1")) {
            QCOMPARE(role, QAccessible::Graphic);
            QCOMPARE(node->text(QAccessible::Name), QString()); // blank before the first roll
            continue;
        }
        // Frames and the scroll bars of the text boxes are containers, and
        // Label1 of the main windows is empty until a roll: it is named for
        // what it will hold.
        if (widgetIsFrame(node->object()) || role == QAccessible::Grouping || role == QAccessible::ScrollBar || role == QAccessible::Client
            || node->object() == nullptr || name.isEmpty())
            continue;
        ++controls;
        QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 has no accessible name").arg(name)));
        auto *widget = qobject_cast<QWidget *>(node->object());
        if (qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(role, QAccessible::Button);
            QCOMPARE(node->text(QAccessible::Name), static_cast<QPushButton *>(widget)->text());
        } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<die::TextBox *>(widget)) {
            QCOMPARE(role, QAccessible::EditableText);
            QVERIFY2(node->textInterface(), qPrintable(name));
        }
    }
    QVERIFY2(controls >= 5, "the tree holds hardly any controls");
}

void TestAccessibility::boardSaysWhatItShows_data()
{
    QTest::addColumn<int>("index");
    const auto kinds = programwindows::mainWindows();
    for (int i = 0; i < int(kinds.size()); ++i)
        QTest::newRow(kinds[std::size_t(i)].name) << i;
}

void TestAccessibility::boardSaysWhatItShows()
{
    QFETCH(int, index);
    auto window = programwindows::mainWindows()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *board = accessible(window.get(), "Image1");
    QCOMPARE(board->text(QAccessible::Name), QString());

    // Rondelay Adv's main window rolls once with Roll Once selected.
    if (auto *rollOnce = window->findChild<QWidget *>(QStringLiteral("Option1(0)")))
        QTest::mouseClick(rollOnce, Qt::LeftButton, {}, QPoint(8, 12));
    nameChanges.clear();
    window->findChild<QPushButton *>(QStringLiteral("cmdRoll"))->click();
    const QString shown = board->text(QAccessible::Name);
    const QRegularExpression sentence(QStringLiteral("^front ([1-6]), top ([1-6]), right ([1-6])$"));
    const auto match = sentence.match(shown);
    QVERIFY2(match.hasMatch(), qPrintable(shown));
    // The front face is the value rolled, as Label1 says.
    QAccessibleInterface *label = accessible(window.get(), "Label1");
    QVERIFY(!label->text(QAccessible::Name).isEmpty());
    QCOMPARE(qobject_cast<QLabel *>(label->object())->text(), QStringLiteral(" ") + match.captured(1));

    if (!QAccessible::isActive())
        QSKIP("no accessibility bridge is active on this platform, so no announcement to check");
    QTRY_VERIFY2(nameChanges.contains(QStringLiteral("Image1")), "the roll was not announced");
}

void TestAccessibility::listReadsThroughTheTextInterface()
{
    auto window = std::make_unique<rondelayadv::Form1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("Option1(0)")), Qt::LeftButton, {}, QPoint(8, 12));
    auto *roll = window->findChild<QPushButton *>(QStringLiteral("cmdRoll"));
    roll->click();
    roll->click();
    roll->click();

    QAccessibleTextInterface *text = accessible(window.get(), "txtOP")->textInterface();
    QVERIFY(text);
    const QString list = text->text(0, text->characterCount());
    QVERIFY2(QRegularExpression(QStringLiteral("^( [1-6]){3}$")).match(list).hasMatch(), qPrintable(list));
    // The last value of the list is the one on the board.
    const QString board = accessible(window.get(), "Image1")->text(QAccessible::Name);
    QVERIFY2(board.startsWith(QStringLiteral("front ") + list.back()), qPrintable(board + " / " + list));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
