// What every window shares as a top-level window: the white face of its
// buttons; that it keeps its size and comes back from a minimise whatever
// the platform's window states say; Enter and Esc pressing its default and
// cancel buttons, seen by the window itself and by no other; and the order
// of its first show where a window manager frames it.

#include "fixedwindow.h"
#include "windowhints.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

constexpr Qt::WindowStates kResizing = Qt::WindowFullScreen | Qt::WindowMaximized;

// A window that notes every object its event filter is asked about.
class NotingWindow : public die::FixedWindow
{
public:
    NotingWindow() : FixedWindow(QStringLiteral("Window"), 3885, 7020, CloseRequest::Hides) {}

    QSet<QObject *> filtered;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        filtered.insert(watched);
        return FixedWindow::eventFilter(watched, event);
    }
};

// The window states and the sizes a widget goes through, as its events
// tell them.
class Changes : public QObject
{
public:
    explicit Changes(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }

    QList<Qt::WindowStates> states;
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            states.append(m_widget->windowState());
        else if (event->type() == QEvent::Resize)
            sizes.append(m_widget->size());
        return false;
    }

private:
    QWidget *m_widget;
};

QString frameText(const QMargins &frame)
{
    return QStringLiteral("%1,%2,%3,%4").arg(frame.left()).arg(frame.top()).arg(frame.right()).arg(frame.bottom());
}

} // namespace

class TestFixedWindow : public QObject
{
    Q_OBJECT

private slots:
    void buttonFaceIsPlainWhite();
    void keepsItsSizeInEveryWindowState_data();
    void keepsItsSizeInEveryWindowState();
    void resizeFromOutsideIsUndone();
    void showingAgainUndoesAMinimise();
    void enterAndEscPressTheButtons_data();
    void enterAndEscPressTheButtons();
    void onlyItsOwnControlsAreFiltered();
    void firstShowOrder_data();
    void firstShowOrder();

private:
    static std::unique_ptr<die::FixedWindow> window()
    {
        auto made = std::make_unique<die::FixedWindow>(QStringLiteral("Window"), 3885, 7020,
                                                       die::FixedWindow::CloseRequest::Hides);
        made->addFocusSink({4500, 5175, 825, 555}, QStringLiteral("Nothing yet"));
        made->addWhiteButton("cmdRoll", QStringLiteral("Roll "), {720, 900, 1545, 510});
        return made;
    }
};

// Every pixel down a column of the button clear of its caption, from just
// inside the top border to just inside the bottom one.
static QList<QColor> faceColumn(QPushButton *button)
{
    const QImage face = button->grab().toImage();
    QList<QColor> column;
    for (int y = 3; y < face.height() - 3; ++y)
        column.append(face.pixelColor(6, y));
    return column;
}

void TestFixedWindow::buttonFaceIsPlainWhite()
{
    auto shown = window();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *button = shown->findChild<QPushButton *>(QStringLiteral("cmdRoll"));

    const QList<QColor> atRest = faceColumn(button);
    QVERIFY(!atRest.isEmpty());
    for (const QColor &pixel : atRest)
        QCOMPARE(pixel, QColor(255, 255, 255));
    // The style's border is still drawn around the face.
    const QImage whole = button->grab().toImage();
    QVERIFY(whole.pixelColor(6, 1) != QColor(255, 255, 255) || whole.pixelColor(6, 0) != QColor(255, 255, 255));

    // Pressed, the style's own cue shows.
    button->setDown(true);
    const QList<QColor> pressed = faceColumn(button);
    QVERIFY(std::any_of(pressed.begin(), pressed.end(), [](const QColor &pixel) { return pixel != Qt::white; }));
}

void TestFixedWindow::keepsItsSizeInEveryWindowState_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    // As a window manager applies a state of its own accord (IceWM's
    // Alt+F11): the platform tells the widget, and nothing takes the state
    // back but the window.
    QTest::newRow("full screen") << Qt::WindowFullScreen;
    QTest::newRow("maximised") << Qt::WindowMaximized;
}

void TestFixedWindow::keepsItsSizeInEveryWindowState()
{
    QFETCH(Qt::WindowState, state);
    auto shown = window();
    const QSize fixed = shown->size();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    Changes changes(shown.get());

    shown->overrideWindowState(shown->windowState() | state);
    QVERIFY(changes.states.contains(shown->windowState() | state)); // the state has landed
    QTRY_COMPARE(shown->windowState() & kResizing, Qt::WindowNoState);
    QCOMPARE(shown->size(), fixed);
    // The focus sink beyond the right edge stays out of sight.
    auto *sink = shown->findChild<QPushButton *>(QStringLiteral("cmdTab"));
    QVERIFY(sink->x() >= shown->width());
}

void TestFixedWindow::resizeFromOutsideIsUndone()
{
    auto shown = window();
    const QSize fixed = shown->size();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    Changes changes(shown.get());

    // As a window manager or another client may resize the window.
    shown->windowHandle()->resize(fixed * 2);
    QTRY_VERIFY(changes.sizes.contains(fixed * 2)); // the resize has landed
    QTRY_COMPARE(shown->size(), fixed);
}

void TestFixedWindow::showingAgainUndoesAMinimise()
{
    auto shown = window();
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    shown->showMinimized();
    QTRY_VERIFY(shown->isMinimized());

    shown->showCentred();
    QTRY_VERIFY(!shown->isMinimized());
    QVERIFY(shown->isVisible());
}

void TestFixedWindow::enterAndEscPressTheButtons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("pressed");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Enter in a line edit") << "count" << int(Qt::Key_Return) << none << "default";
    QTest::newRow("keypad Enter in a line edit") << "count" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                                 << "default";
    QTest::newRow("Enter in a text box, which would break the line") << "list" << int(Qt::Key_Return) << none
                                                                    << "default";
    QTest::newRow("Enter in a text box inside a frame") << "framed" << int(Qt::Key_Return) << none << "default";
    QTest::newRow("Enter on a push button with the focus: that one") << "cmdTab" << int(Qt::Key_Return) << none
                                                                     << "cmdTab";
    QTest::newRow("Esc in a line edit") << "count" << int(Qt::Key_Escape) << none << "cancel";
    QTest::newRow("Esc in a text box") << "list" << int(Qt::Key_Escape) << none << "cancel";
    QTest::newRow("Esc on a push button") << "cmdTab" << int(Qt::Key_Escape) << none << "cancel";
    QTest::newRow("Esc to the window itself") << "" << int(Qt::Key_Escape) << none << "cancel";
    QTest::newRow("Shift+Enter breaks the line in a text box") << "list" << int(Qt::Key_Return)
                                                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << "";
    QTest::newRow("Ctrl+Esc presses nothing") << "count" << int(Qt::Key_Escape)
                                              << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
}

void TestFixedWindow::enterAndEscPressTheButtons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, pressed);
    auto shown = window();
    auto *defaultButton = shown->addWhiteButton("default", QStringLiteral("Default"), {720, 1500, 1545, 510});
    auto *cancelButton = shown->addWhiteButton("cancel", QStringLiteral("Cancel"), {720, 2100, 1545, 510});
    shown->setDefaultButton(defaultButton);
    shown->setCancelButton(cancelButton);
    shown->addCountBox("count", {720, 2700, 1005, 420});
    shown->addTextBox("list", {720, 3300, 2000, 1500}, QStringLiteral("List"));
    // Controls inside a frame are the frame's children, not the window's.
    QFrame *frame = shown->addFrame("frame", {720, 5000, 2500, 900});
    auto *framed = new QPlainTextEdit(frame);
    framed->setObjectName(QStringLiteral("framed"));
    shown->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    QHash<QString, int> clicks;
    for (QPushButton *button : shown->findChildren<QPushButton *>())
        connect(button, &QPushButton::clicked, this, [&clicks, button] { ++clicks[button->objectName()]; });
    QWidget *target = focus.isEmpty() ? shown.get() : shown->findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    if (focus == QLatin1String("list"))
        QTest::keyClicks(target, QStringLiteral("ab"));

    QTest::keyClick(target, Qt::Key(key), modifiers);

    QHash<QString, int> expected;
    if (!pressed.isEmpty())
        expected[pressed] = 1;
    QCOMPARE(clicks, expected);
    if (focus == QLatin1String("list")) {
        // The text box broke the line only where no button was pressed.
        const QString line = target->inputMethodQuery(Qt::ImSurroundingText).toString();
        QCOMPARE(line, pressed.isEmpty() ? QString() : QStringLiteral("ab"));
    }
    if (focus == QLatin1String("framed"))
        QCOMPARE(framed->toPlainText(), QString());
}

void TestFixedWindow::onlyItsOwnControlsAreFiltered()
{
    NotingWindow noting;
    auto *cancel = noting.addWhiteButton("cancel", QStringLiteral("Cancel"), {720, 2100, 1545, 510});
    noting.setCancelButton(cancel);
    QLineEdit *own = noting.addCountBox("count", {720, 2700, 1005, 420});
    QSignalSpy cancelled(cancel, &QPushButton::clicked);

    // Another window of the same kind with a cancel button of its own, and
    // a window of another kind.
    auto other = window();
    auto *otherCancel = other->addWhiteButton("cancel", QStringLiteral("Cancel"), {720, 2100, 1545, 510});
    other->setCancelButton(otherCancel);
    QLineEdit *otherBox = other->addCountBox("count", {720, 2700, 1005, 420});
    QSignalSpy otherCancelled(otherCancel, &QPushButton::clicked);
    QWidget plain;
    auto *plainBox = new QLineEdit(&plain);
    noting.showCentred();
    other->showCentred();
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&noting));
    QVERIFY(QTest::qWaitForWindowExposed(other.get()));
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    noting.filtered.clear();

    QTest::keyClick(otherBox, Qt::Key_Escape);
    QTest::keyClick(plainBox, Qt::Key_Escape);
    QTest::keyClick(&plain, Qt::Key_Return);
    QCOMPARE(otherCancelled.count(), 1);
    QCOMPARE(cancelled.count(), 0);
    for (QObject *outside : {static_cast<QObject *>(otherBox), static_cast<QObject *>(plainBox),
                             static_cast<QObject *>(&plain), static_cast<QObject *>(other.get())})
        QVERIFY2(!noting.filtered.contains(outside), qPrintable(outside->objectName()));

    QTest::keyClick(own, Qt::Key_Escape);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(noting.filtered.contains(own));
}

void TestFixedWindow::firstShowOrder_data()
{
    // What the window manager does, one step a word: "ask" (the frame is
    // asked for), "cannot-ask", "tell:L,T,R,B" (it sets the frame's
    // extents), "bound" (the bound passes). The log gives each step
    // (">...") and what the window does after it.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("done");
    QTest::newRow("answered: placed for the answer, then shown, placed once more once framed")
        << "ask tell:1,20,1,1 tell:1,20,1,1"
        << ">ask >tell:1,20,1,1 place:1,20,1,1 show >tell:1,20,1,1 place:1,20,1,1" << true;
    QTest::newRow("nothing shows before the answer") << "ask" << ">ask" << false;
    QTest::newRow("framed otherwise than answered")
        << "ask tell:1,20,1,1 tell:4,30,4,4"
        << ">ask >tell:1,20,1,1 place:1,20,1,1 show >tell:4,30,4,4 place:4,30,4,4" << true;
    QTest::newRow("no answer within the bound: shown where it is, placed once framed")
        << "ask bound tell:1,20,1,1" << ">ask >bound show >tell:1,20,1,1 place:1,20,1,1" << true;
    QTest::newRow("a bound after the show shows nothing again")
        << "ask tell:1,20,1,1 bound" << ">ask >tell:1,20,1,1 place:1,20,1,1 show >bound" << true;
    QTest::newRow("cannot ask: shown at once, placed once framed")
        << "cannot-ask tell:1,20,1,1" << ">cannot-ask show >tell:1,20,1,1 place:1,20,1,1" << true;
    QTest::newRow("never framed: done once the bound passes") << "cannot-ask bound" << ">cannot-ask show >bound"
                                                              << true;
    QTest::newRow("a frame told once done changes nothing")
        << "cannot-ask tell:1,20,1,1 tell:4,30,4,4" << ">cannot-ask show >tell:1,20,1,1 place:1,20,1,1 >tell:4,30,4,4"
        << true;
}

void TestFixedWindow::firstShowOrder()
{
    QFETCH(QString, steps);
    QFETCH(QString, log);
    QFETCH(bool, done);
    QStringList happened;
    die::FirstShowSteps order([&](const QMargins &frame) { happened << QStringLiteral("place:") + frameText(frame); },
                              [&] { happened << QStringLiteral("show"); });
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        happened << QLatin1Char('>') + step;
        if (step == QLatin1String("ask") || step == QLatin1String("cannot-ask")) {
            order.start(step == QLatin1String("ask"));
        } else if (step == QLatin1String("bound")) {
            order.timedOut();
        } else {
            const QStringList sides = step.sliced(5).split(QLatin1Char(','));
            order.frameTold(QMargins(sides[0].toInt(), sides[1].toInt(), sides[2].toInt(), sides[3].toInt()));
        }
        // Before the window shows, and only then, the window manager does
        // not have it in hand yet.
        QCOMPARE(order.awaitsShow(), !happened.contains(QStringLiteral("show")));
    }
    QCOMPARE(happened.join(QLatin1Char(' ')), log);
    QCOMPARE(order.done(), done);
}

QTEST_MAIN(TestFixedWindow)
#include "tst_fixedwindow.moc"
