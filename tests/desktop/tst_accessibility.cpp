// What a screen reader learns from the windows, read through QAccessible
// on the offscreen platform: every control has a name and the right role,
// the pip board is a picture named after what it shows and announces each
// roll, the value label reads as the value, the focus sink carries each
// result to the screen reader, the option buttons are radio buttons whose
// actions click them, the frames are groupings, the list boxes give their
// text through the text interface a row at a time, and the buttons' key
// shortcuts press them and are exposed as their key bindings. And what a
// listener hears after each action in each window, as a screen reader
// presents the focus, the notifications and the windows it is given (see
// Listener).

#include "clickshortcut.h"
#include "fonts.h"
#include "program.h"
#include "programwindows.h"
#include "textbox.h"

#include "contextmenu.h"
#include "textbox/runon.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

// Object names of the controls whose NameChanged events arrived.
QStringList nameChanges;
// The notices shown, in order.
QStringList noticesShown;

// What a screen reader presents: an object (or a child of it, such as a
// menu's entry) that took the focus, a notification that showed, a window
// that became active.
struct Presented {
    enum Kind { Focus, Notice, Window } kind;
    QPointer<QObject> object;
    int child = -1;
    QString said; // what it said as it came, for an object gone since, such as a menu's entry
};
QList<Presented> presented;

QString utterance(const Presented &event);

void present(Presented event)
{
    event.said = utterance(event);
    presented.append(event);
}

void recordUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged && event->object())
        nameChanges << event->object()->objectName();
    if (event->type() == QAccessible::ObjectShow && event->object()
        && QAccessible::queryAccessibleInterface(event->object())->role() == QAccessible::Notification)
        noticesShown << QAccessible::queryAccessibleInterface(event->object())->text(QAccessible::Name);
}

// The moments a screen reader presents something, seen from the widgets
// themselves, so that every platform has them, the offscreen one too, where
// no accessibility bridge sends events: the focus that moves (to a control,
// or to a menu's entry as it becomes current), a notification that shows,
// the window that gets the keyboard.
class Presenter : public QObject
{
public:
    explicit Presenter(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [](QWidget *, QWidget *now) {
            if (now)
                present({Presented::Focus, now});
        });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &Presenter::windowActivated);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            if (!menu->property("presented").toBool()) {
                menu->setProperty("presented", true);
                connect(menu, &QMenu::hovered, this, [menu](QAction *entry) {
                    present({Presented::Focus, menu, int(menu->actions().indexOf(entry))});
                });
            }
        } else if (QAccessible::queryAccessibleInterface(watched)->role() == QAccessible::Notification) {
            present({Presented::Notice, watched});
        }
        return false;
    }

private:
    // A screen reader presents the window as it becomes active, before the
    // control that has the focus in it, which Qt tells first.
    static void windowActivated(QWindow *window)
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!window || widget->windowHandle() != window)
                continue;
            qsizetype at = presented.size();
            while (at > 0 && presented[at - 1].kind == Presented::Focus && presented[at - 1].object
                   && presented[at - 1].object->isWidgetType()
                   && static_cast<QWidget *>(presented[at - 1].object.data())->window() == widget)
                --at;
            presented.insert(at, {Presented::Window, widget});
        }
    }
};

// The word a screen reader (Orca) says after an object's name for its
// role; none for roles it leaves unsaid. A role not listed shows as such,
// so that a new kind of control is looked at.
QString roleWord(QAccessibleInterface *node)
{
    switch (node->role()) {
    case QAccessible::Button:
        return QStringLiteral("push button");
    case QAccessible::RadioButton:
        return QStringLiteral("radio button");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::StaticText:
        return QStringLiteral("label");
    case QAccessible::Notification:
        // A notification inside a status bar is said without its role.
        for (QAccessibleInterface *up = node->parent(); up; up = up->parent()) {
            if (up->role() == QAccessible::StatusBar)
                return QString();
        }
        return QStringLiteral("notification");
    case QAccessible::MenuItem:
    case QAccessible::Indicator:
        return QString();
    default:
        return QStringLiteral("<role 0x%1>").arg(int(node->role()), 0, 16);
    }
}

// What a listener hears after an action, as Orca presents what it was
// given meanwhile (see Presenter): an object that took the focus as its label (the
// control that labels it) or else its name, its role word and its
// description; a notification that showed as its role word, if any, and
// its name; a window that became active as its title and its description.
// The objects are read once the action is over and the event loop has run,
// as a screen reader reads them when it handles each event, after the
// program's handler has returned.
class Listener
{
public:
    Listener()
    {
        QCoreApplication::processEvents();
        presented.clear();
    }

    QStringList heard() const
    {
        QCoreApplication::processEvents();
        QStringList said;
        for (const Presented &event : std::as_const(presented)) {
            const QString now = utterance(event);
            if (!now.isNull())
                said << now;
            else if (!event.said.isNull())
                said << event.said;
        }
        return said;
    }
};

// What a screen reader says of `event`, read now; a null string when the
// object has gone.
QString utterance(const Presented &event)
{
    if (!event.object)
        return QString();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(event.object);
    if (node && event.child >= 0)
        node = node->child(event.child);
    if (!node)
        return QString();
    QString name = node->text(QAccessible::Name);
    if (event.kind == Presented::Focus) {
        const auto labels = node->relations(QAccessible::Label);
        if (!labels.isEmpty())
            name = labels.first().first->text(QAccessible::Name);
    }
    QStringList parts;
    if (event.kind == Presented::Notice)
        parts << roleWord(node) << name;
    else if (event.kind == Presented::Window)
        parts << name << node->text(QAccessible::Description);
    else
        parts << name << roleWord(node)
              << (node->role() == QAccessible::StaticText ? QString() : node->text(QAccessible::Description));
    for (QString &part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// Whether `heard` is `expected`, one pattern an utterance.
bool hearsAsExpected(const QStringList &heard, const QStringList &expected)
{
    if (heard.size() != expected.size())
        return false;
    for (int i = 0; i < heard.size(); ++i) {
        if (!QRegularExpression(QLatin1Char('^') + expected[i] + QLatin1Char('$')).match(heard[i]).hasMatch())
            return false;
    }
    return true;
}

// Counts the times a widget is shown.
struct ShowCount : QObject {
    explicit ShowCount(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Show;
        return false;
    }
    int count = 0;
};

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

template <class Control = QWidget>
Control *find(QWidget *window, const char *name)
{
    auto *control = window->findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return control;
}

// The windows in the order programwindows::all() gives them.
enum Window { RondelayMain, AdvMain, AdvSimulation };

// Roll for `count` times in the main window, chosen as a user would.
void chooseRollFor(QWidget *window, const QString &count)
{
    QTest::mouseClick(find(window, "Option1(1)"), Qt::LeftButton, {}, QPoint(8, 12));
    auto *box = find<QLineEdit>(window, "txtINP");
    box->setText(count);
}

// Rondelay Adv's main window rolls once with Roll Once selected; Rondelay's
// always does.
void chooseRollOnce(QWidget *window)
{
    if (auto *rollOnce = window->findChild<QWidget *>(QStringLiteral("Option1(0)")))
        QTest::mouseClick(rollOnce, Qt::LeftButton, {}, QPoint(8, 12));
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlIsNamed_data() { windows(); }
    void everyControlIsNamed();
    void boardSaysWhatItShows_data() { mainWindows(); }
    void boardSaysWhatItShows();
    void listReadsThroughTheTextInterface();
    void valueLabelReadsAsTheValue_data() { mainWindows(); }
    void valueLabelReadsAsTheValue();
    void focusSinkSpeaksEveryResult_data();
    void focusSinkSpeaksEveryResult();
    void framesAreGroupings_data() { mainWindows(); }
    void framesAreGroupings();
    void shortcutsPressTheButtons_data();
    void shortcutsPressTheButtons();
    void optionButtonsAreRadioButtons();
    void optionActionsTakeTheClickPath_data();
    void optionActionsTakeTheClickPath();
    void textLinesAreTheRowsShown_data();
    void textLinesAreTheRowsShown();
    void listenerHears_data();
    void listenerHears();
    void captionGapsAreTold_data() { windows(); }
    void captionGapsAreTold();

private:
    static void windows();
    static void mainWindows();
};

void TestAccessibility::initTestCase()
{
    die::installFontSubstitutions();
    QAccessible::installUpdateHandler(recordUpdate);
    new Presenter(this);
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

void TestAccessibility::mainWindows()
{
    QTest::addColumn<int>("index");
    const auto kinds = programwindows::mainWindows();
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
        // What is hidden is not presented (the result notice until a roll).
        if (node == root || node->state().invisible)
            continue;
        const QString name = node->object() ? node->object()->objectName() : QString();
        const QAccessible::Role role = node->role();
        if (name == QLatin1String("Image1")) {
            QCOMPARE(role, QAccessible::Graphic);
            QCOMPARE(node->text(QAccessible::Name), QString()); // blank before the first roll
            continue;
        }
        // Frames, the scroll bars of the text boxes and the status bars that
        // hold the spoken notices are containers, and Label1 of the main
        // windows reads as the value it shows, so it is empty until a roll
        // (valueLabelReadsAsTheValue).
        if (widgetIsFrame(node->object()) || role == QAccessible::Grouping || role == QAccessible::ScrollBar || role == QAccessible::Client
            || role == QAccessible::StatusBar || node->object() == nullptr || name.isEmpty())
            continue;
        if (auto *label = qobject_cast<QLabel *>(node->object()); label && label->text().isEmpty()) {
            QCOMPARE(node->text(QAccessible::Name), QString());
            continue;
        }
        ++controls;
        QVERIFY2(!node->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 has no accessible name").arg(name)));
        auto *widget = qobject_cast<QWidget *>(node->object());
        if (name == QLatin1String("cmdTab")) {
            // The focus sink is named after the last result, in a role that
            // screen readers leave unsaid.
            QCOMPARE(role, QAccessible::Indicator);
            QVERIFY(node->text(QAccessible::Name) != static_cast<QPushButton *>(widget)->text());
        } else if (qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(role, QAccessible::Button);
            QCOMPARE(node->text(QAccessible::Name), static_cast<QPushButton *>(widget)->text());
        } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<textbox::TextBox *>(widget)) {
            QCOMPARE(role, QAccessible::EditableText);
            QVERIFY2(node->textInterface(), qPrintable(name));
        }
    }
    QVERIFY2(controls >= 5, "the tree holds hardly any controls");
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

    // Qt's offscreen platform has no bridge: the same suite on the AT-SPI bus
    // (accessibility_atspi) hears the announcement.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (!QAccessible::isActive())
        QSKIP("no accessibility bridge is active on this desktop, so no announcement to check");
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

void TestAccessibility::valueLabelReadsAsTheValue()
{
    QFETCH(int, index);
    auto window = programwindows::mainWindows()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *label = accessible(window.get(), "Label1");
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), QString());
    chooseRollOnce(window.get());
    nameChanges.clear();
    find<QPushButton>(window.get(), "cmdRoll")->click();
    const QString shown = find<QLabel>(window.get(), "Label1")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^ [1-6]$")).match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(label->text(QAccessible::Name), shown);
    if (QAccessible::isActive())
        QVERIFY2(nameChanges.contains(QStringLiteral("Label1")), "the new value was not announced");
}

// What a screen reader is told after each click, once: the focus sink,
// which holds the focus then, is named after the result. Where the click
// moved the focus to the sink, the screen reader speaks the sink as it
// takes the focus; where the sink had it already, a notification inside it
// shows with the result, which a screen reader speaks whatever has the
// focus. The same result twice is told twice.
void TestAccessibility::focusSinkSpeaksEveryResult_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("count");    // what the count box holds, where there is one
    QTest::addColumn<QString>("pattern");  // what the sink says
    QTest::addColumn<QString>("button");   // the button clicked, Roll unless named
    QTest::newRow("rondelay, one roll") << int(RondelayMain) << QString() << QStringLiteral("^Rolled ([1-6])$") << QString();
    QTest::newRow("main window, once") << int(AdvMain) << QString() << QStringLiteral("^Rolled ([1-6])$") << QString();
    QTest::newRow("main window, 5 times") << int(AdvMain) << QStringLiteral("5")
                                          << QStringLiteral("^Rolled 5 times, the last ([1-6])$") << QString();
    QTest::newRow("main window, 0 times") << int(AdvMain) << QStringLiteral("0") << QStringLiteral("^Rolled nothing$") << QString();
    QTest::newRow("main window, Clear List") << int(AdvMain) << QStringLiteral("3") << QStringLiteral("^List cleared$")
                                             << QStringLiteral("Command2");
    QTest::newRow("simulation window, 7 rolls")
        << int(AdvSimulation) << QStringLiteral("7")
        << QStringLiteral("^7 rolls: ones (\\d+), twos (\\d+), threes (\\d+), fours (\\d+), fives (\\d+), sixes (\\d+)$") << QString();
    QTest::newRow("simulation window, 1 roll")
        << int(AdvSimulation) << QStringLiteral("1")
        << QStringLiteral("^1 roll: ones (\\d+), twos (\\d+), threes (\\d+), fours (\\d+), fives (\\d+), sixes (\\d+)$") << QString();
    QTest::newRow("simulation window, 0 rolls")
        << int(AdvSimulation) << QStringLiteral("0")
        << QStringLiteral("^0 rolls: ones 0, twos 0, threes 0, fours 0, fives 0, sixes 0$") << QString();
    QTest::newRow("simulation window, Clear List") << int(AdvSimulation) << QStringLiteral("3")
                                                   << QStringLiteral("^List and report cleared$")
                                                   << QStringLiteral("Command2");
}

void TestAccessibility::focusSinkSpeaksEveryResult()
{
    QFETCH(int, index);
    QFETCH(QString, count);
    QFETCH(QString, pattern);
    QFETCH(QString, button);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    if (index == AdvMain && count.isEmpty())
        chooseRollOnce(window.get());
    else if (index == AdvMain)
        chooseRollFor(window.get(), count);
    else if (index == AdvSimulation)
        find<QLineEdit>(window.get(), "txtINP")->setText(count);
    auto *roll = find<QPushButton>(window.get(), button.isEmpty() ? "cmdRoll" : qPrintable(button));
    auto *sink = find<QPushButton>(window.get(), "cmdTab");
    // Clear List in the main window leaves the focus where it was.
    if (button == QLatin1String("Command2") && index == AdvMain)
        sink->setFocus();
    QAccessibleInterface *sinkNode = QAccessible::queryAccessibleInterface(sink);
    // The notification, in a status bar of its own, so that it is said
    // without its role.
    auto *bar = sink->findChild<QWidget *>(QStringLiteral("resultNotice"));
    QVERIFY(bar);
    QCOMPARE(QAccessible::queryAccessibleInterface(bar)->role(), QAccessible::StatusBar);
    QWidget *notice = nullptr;
    for (QWidget *child : bar->findChildren<QWidget *>()) {
        if (QAccessible::queryAccessibleInterface(child)->role() == QAccessible::Notification)
            notice = child;
    }
    QVERIFY(notice);
    ShowCount noticeShows(notice);
    const QRegularExpression said(pattern);
    for (int click = 1; click <= 2; ++click) {
        QCoreApplication::processEvents(); // each click an event of its own
        noticesShown.clear();
        nameChanges.clear();
        noticeShows.count = 0;
        const bool focusMoves = QApplication::focusWidget() != sink;
        roll->click();
        QCOMPARE(QApplication::focusWidget(), sink);
        const QString spoken = sinkNode->text(QAccessible::Name);
        const auto match = said.match(spoken);
        QVERIFY2(match.hasMatch(), qPrintable(spoken));
        // Told once: by the focus arriving, or else by the notification.
        QCOMPARE(noticeShows.count, focusMoves ? 0 : 1);
        if (!focusMoves)
            QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), spoken);
        if (QAccessible::isActive()) {
            QVERIFY2(nameChanges.contains(QStringLiteral("cmdTab")), "the sink's new name was not announced");
            QCOMPARE(noticesShown, focusMoves ? QStringList() : QStringList{spoken});
        }
        // The sink keeps its caption.
        QCOMPARE(sink->text(), QStringLiteral("Command1"));
        if (auto *label = window->findChild<QLabel *>(QStringLiteral("Label1")); label && index != AdvSimulation
            && match.lastCapturedIndex() == 1)
            QCOMPARE(QStringLiteral(" ") + match.captured(1), label->text());
        if (match.lastCapturedIndex() == 6) {
            int sum = 0;
            for (int face = 1; face <= 6; ++face)
                sum += match.captured(face).toInt();
            QCOMPARE(sum, count.toInt());
        }
    }
}

void TestAccessibility::framesAreGroupings()
{
    QFETCH(int, index);
    auto window = programwindows::mainWindows()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto frames = window->findChildren<QFrame *>(QStringLiteral("Frame1"));
    QCOMPARE(frames.size(), 1);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(frames.front());
    QCOMPARE(frame->role(), QAccessible::Grouping);
    QVERIFY(frame->childCount() > 0);
}

// The key shortcuts of the buttons that Tab never reaches: each presses its
// button as a click does, and a screen reader finds it as the button's key
// binding.
void TestAccessibility::shortcutsPressTheButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("keys");
    QTest::newRow("rondelay Roll") << int(RondelayMain) << QStringLiteral("cmdRoll") << QStringLiteral("Ctrl+R");
    QTest::newRow("rondelay Exit") << int(RondelayMain) << QStringLiteral("cmdEnd") << QStringLiteral("Ctrl+Q");
    QTest::newRow("main Roll") << int(AdvMain) << QStringLiteral("cmdRoll") << QStringLiteral("Ctrl+R");
    QTest::newRow("main Clear List") << int(AdvMain) << QStringLiteral("Command2") << QStringLiteral("Ctrl+L");
    QTest::newRow("main Exit") << int(AdvMain) << QStringLiteral("cmdEnd") << QStringLiteral("Ctrl+Q");
    QTest::newRow("simulation Roll") << int(AdvSimulation) << QStringLiteral("cmdRoll") << QStringLiteral("Ctrl+R");
    QTest::newRow("simulation Clear List") << int(AdvSimulation) << QStringLiteral("Command2") << QStringLiteral("Ctrl+L");
    QTest::newRow("simulation Exit") << int(AdvSimulation) << QStringLiteral("cmdEnd") << QStringLiteral("Ctrl+Q");
}

void TestAccessibility::shortcutsPressTheButtons()
{
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QString, keys);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *target = find<QPushButton>(window.get(), qPrintable(button));

    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(target)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{keys});
    // The window tells the shortcut as it opens, and the focus sink when Tab
    // brings the keyboard to it, where Tab has anywhere else to go.
    const QString shortcut = keys + QLatin1Char(' ') + target->text().trimmed();
    const QString told = QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Description);
    QVERIFY2(told.contains(shortcut), qPrintable(told));
    QWidget *sink = find(window.get(), "cmdTab");
    sink->setFocus();
    QTest::keyClick(sink, Qt::Key_Tab);
    for (int stops = 0; stops < 10 && QApplication::focusWidget() != sink; ++stops)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), sink);
    if (index != RondelayMain)
        QCOMPARE(QAccessible::queryAccessibleInterface(sink)->text(QAccessible::Description), told);
    // No access key in the caption: the shortcut shows nowhere.
    QVERIFY(!target->text().contains(QLatin1Char('&')));

    int clicks = 0;
    connect(target, &QPushButton::clicked, target, [&] { ++clicks; });
    const int ends = die::endProgramCount();
    const QKeyCombination combination = QKeySequence::fromString(keys)[0];
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), combination.key(),
                    combination.keyboardModifiers());
    QCOMPARE(clicks, 1);
    QVERIFY(!target->isDown());
    const bool exits = button == QLatin1String("cmdEnd");
    QCOMPARE(die::endProgramCount(), ends + (exits ? 1 : 0));

    // The same from every control that takes the focus: none keeps the keys.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window.get()))
            continue;
        if (exits) { // Exit hid the window
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        control->setFocus();
        const int before = clicks;
        const int endsBefore = die::endProgramCount();
        QTest::keyClick(control, combination.key(), combination.keyboardModifiers());
        QVERIFY2(clicks == before + 1, qPrintable(control->objectName() + QStringLiteral(" kept the keys")));
        QCOMPARE(die::endProgramCount(), endsBefore + (exits ? 1 : 0));
    }
}

void TestAccessibility::optionButtonsAreRadioButtons()
{
    auto window = programwindows::all()[AdvMain].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (const char *name : {"Option1(0)", "Option1(1)"}) {
        QAccessibleInterface *option = accessible(window.get(), name);
        QCOMPARE(option->role(), QAccessible::RadioButton);
        QVERIFY(option->state().checkable);
        QVERIFY(!option->state().checked);
        QVERIFY(option->actionInterface());
        QVERIFY(!option->actionInterface()->actionNames().isEmpty());
    }
}

void TestAccessibility::optionActionsTakeTheClickPath_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
}

// Every action a screen reader can do on an option selects it as a click
// does: the other one is cleared, and a selected one stays selected.
void TestAccessibility::optionActionsTakeTheClickPath()
{
    QFETCH(QString, action);
    auto window = programwindows::all()[AdvMain].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleActionInterface *once = accessible(window.get(), "Option1(0)")->actionInterface();
    QAccessibleActionInterface *times = accessible(window.get(), "Option1(1)")->actionInterface();
    QVERIFY(once->actionNames().contains(action));
    QVERIFY(times->actionNames().contains(action));
    auto *onceButton = find<QAbstractButton>(window.get(), "Option1(0)");
    auto *timesButton = find<QAbstractButton>(window.get(), "Option1(1)");
    const auto selection = [&] { return std::pair(onceButton->isChecked(), timesButton->isChecked()); };

    once->doAction(action);
    QTRY_COMPARE(selection(), std::pair(true, false));
    times->doAction(action);
    QTRY_COMPARE(selection(), std::pair(false, true));
    times->doAction(action);
    QTest::qWait(150); // longer than an animated click
    QCOMPARE(selection(), std::pair(false, true));
    once->doAction(action);
    QTRY_COMPARE(selection(), std::pair(true, false));

    // And Roll rolls once, as the selection says.
    find<QPushButton>(window.get(), "cmdRoll")->click();
    QVERIFY2(QRegularExpression(QStringLiteral("^ [1-6]$")).match(find<textbox::TextBox>(window.get(), "txtOP")->text()).hasMatch(),
             qPrintable(find<textbox::TextBox>(window.get(), "txtOP")->text()));
}

void TestAccessibility::textLinesAreTheRowsShown_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QString list;
    for (int i = 0; i < 201; ++i)
        list += QStringLiteral(" %1").arg(i % 6 + 1);
    QTest::newRow("main list, 402 characters") << int(AdvMain) << QStringLiteral("txtOP") << list;
    QString report;
    for (int face = 1; face <= 6; ++face)
        report += QStringLiteral("\r\n %1 -  %2").arg(face).arg(face * 11);
    QTest::newRow("simulation report") << int(AdvSimulation) << QStringLiteral("Text1") << report;
    QTest::newRow("simulation list") << int(AdvSimulation) << QStringLiteral("txtOP") << list + list;
}

// A line of the text interface is a row as the box wraps and shows it, so
// a screen reader reads the list row by row rather than all at once.
void TestAccessibility::textLinesAreTheRowsShown()
{
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(QString, text);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *textBox = find<textbox::TextBox>(window.get(), qPrintable(box));
    textBox->setText(text);
    QVERIFY2(textBox->visualLineCount() > 3, "the text fills too few rows to tell rows from the whole");
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(textBox)->textInterface();
    QVERIFY(iface);

    for (qsizetype row = 0; row < textBox->visualLineCount(); ++row) {
        const textbox::VisualLine line = textBox->visualLine(row);
        const QString shown = text.mid(line.start, line.next - line.start);
        // Each offset of the row, its first and its last included.
        for (qsizetype offset : {line.start, (line.start + line.next) / 2, qMax(line.start, line.next - 1)}) {
            int start = -1, end = -1;
            const QString got = iface->textAtOffset(int(offset), QAccessible::LineBoundary, &start, &end);
            QCOMPARE(got, shown);
            QCOMPARE(start, int(line.start));
            QCOMPARE(end, int(line.next));
        }
        int start = -1, end = -1;
        if (row + 1 < textBox->visualLineCount()) {
            const textbox::VisualLine next = textBox->visualLine(row + 1);
            QCOMPARE(iface->textAfterOffset(int(line.start), QAccessible::LineBoundary, &start, &end),
                     text.mid(next.start, next.next - next.start));
            QCOMPARE(start, int(next.start));
        }
        if (row > 0) {
            const textbox::VisualLine previous = textBox->visualLine(row - 1);
            QCOMPARE(iface->textBeforeOffset(int(line.start), QAccessible::LineBoundary, &start, &end),
                     text.mid(previous.start, previous.next - previous.start));
            QCOMPARE(start, int(previous.start));
        }
    }
    // The end of the text belongs to the last row.
    int start = -1, end = -1;
    const textbox::VisualLine last = textBox->visualLine(textBox->visualLineCount() - 1);
    QCOMPARE(iface->textAtOffset(int(text.size()), QAccessible::LineBoundary, &start, &end),
             text.mid(last.start));
    // Words are still words.
    const QString word = iface->textAtOffset(3, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(word, text.mid(start, end - start));
    QVERIFY2(word.size() < 4, qPrintable(word));
}

namespace {

// What the user does before a listener hears the window.
enum class Action {
    Open,         // the window shown and made active
    RollClick,    // Roll clicked, with Roll Once chosen in the main window
    RollKeys,     // Ctrl+R with the keyboard on the focus sink
    RollCount,    // a count typed into its box, then Roll (Enter in the simulation window)
    TabToSink,    // Tab, or Shift+Tab, from the list to the focus sink
    TabToRollFor, // Tab from Roll Once to the other option
    TabToCount,   // Tab from that option to the count box
    ClearKeys,    // Ctrl+L with the keyboard on the focus sink
    ClearClick,   // Clear List clicked with the keyboard in the list
    RefusedKey,   // a letter typed into a full list
    RefusedPaste, // a paste into a full list
    MenuByMouse,  // the list's context menu opened with the mouse
    MenuByKey,    // the same with the menu key
};

} // namespace

Q_DECLARE_METATYPE(Action)

void TestAccessibility::listenerHears_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("heard"); // one pattern an utterance, in order

    const QString rondelayKeys = QStringLiteral("Shortcuts: Ctrl\\+R Roll, Ctrl\\+Q Exit");
    const QString advKeys = QStringLiteral("Shortcuts: Ctrl\\+R Roll, Ctrl\\+L Clear List, Ctrl\\+Q Exit");
    const QString batch = QStringLiteral("(\\d+) rolls?: ones (\\d+), twos (\\d+), threes (\\d+), fours (\\d+), fives (\\d+), sixes (\\d+)");
    const QString refused = QStringLiteral("Refused: the box is full");
    const QString menuEntry = QStringLiteral("Select All\\tCtrl\\+A");

    QTest::newRow("rondelay: open") << int(RondelayMain) << Action::Open
                                    << QStringList{"Pipcaster by Orvandel " + rondelayKeys, "Nothing rolled yet"};
    QTest::newRow("rondelay: Roll") << int(RondelayMain) << Action::RollClick << QStringList{"Rolled [1-6]"};
    QTest::newRow("rondelay: Ctrl+R") << int(RondelayMain) << Action::RollKeys << QStringList{"Rolled [1-6]"};

    QTest::newRow("main: open") << int(AdvMain) << Action::Open
                                << QStringList{"Pipcaster by Orvandel " + advKeys, "Nothing rolled yet"};
    QTest::newRow("main: Roll") << int(AdvMain) << Action::RollClick << QStringList{"Rolled [1-6]"};
    QTest::newRow("main: Ctrl+R") << int(AdvMain) << Action::RollKeys << QStringList{"Rolled [1-6]"};
    QTest::newRow("main: a count, Roll") << int(AdvMain) << Action::RollCount
                                         << QStringList{"Rolled 3 times, the last [1-6]"};
    QTest::newRow("main: Shift+Tab to the sink") << int(AdvMain) << Action::TabToSink
                                                 << QStringList{"Nothing rolled yet " + advKeys};
    QTest::newRow("main: Tab to Roll for N times")
        << int(AdvMain) << Action::TabToRollFor
        << QStringList{"Roll for N times radio button N is the number of rolls, typed in the box that follows"};
    QTest::newRow("main: Tab to the count") << int(AdvMain) << Action::TabToCount << QStringList{"Number of rolls text"};
    QTest::newRow("main: Ctrl+L") << int(AdvMain) << Action::ClearKeys << QStringList{"List cleared"};
    QTest::newRow("main: Clear List") << int(AdvMain) << Action::ClearClick << QStringList{"List cleared"};
    QTest::newRow("main: a letter into a full list") << int(AdvMain) << Action::RefusedKey << QStringList{refused};
    QTest::newRow("main: a paste into a full list") << int(AdvMain) << Action::RefusedPaste << QStringList{refused};
    QTest::newRow("main: the menu by mouse") << int(AdvMain) << Action::MenuByMouse
                                             << QStringList{menuEntry};
    QTest::newRow("main: the menu by key") << int(AdvMain) << Action::MenuByKey
                                           << QStringList{menuEntry};

    QTest::newRow("simulation: open") << int(AdvSimulation) << Action::Open
                                      << QStringList{"Pipcasting by Orvandel " + advKeys, "Roll for N times text"};
    QTest::newRow("simulation: Roll") << int(AdvSimulation) << Action::RollClick
                                      << QStringList{"0 rolls: ones 0, twos 0, threes 0, fours 0, fives 0, sixes 0"};
    QTest::newRow("simulation: Ctrl+R") << int(AdvSimulation) << Action::RollKeys
                                        << QStringList{"0 rolls: ones 0, twos 0, threes 0, fours 0, fives 0, sixes 0"};
    QTest::newRow("simulation: a count, Enter") << int(AdvSimulation) << Action::RollCount << QStringList{batch};
    QTest::newRow("simulation: Tab to the sink") << int(AdvSimulation) << Action::TabToSink
                                                 << QStringList{"No batch rolled yet " + advKeys};
    QTest::newRow("simulation: Ctrl+L") << int(AdvSimulation) << Action::ClearKeys
                                        << QStringList{"List and report cleared"};
    QTest::newRow("simulation: Clear List") << int(AdvSimulation) << Action::ClearClick
                                            << QStringList{"List and report cleared"};
    QTest::newRow("simulation: a letter into a full list") << int(AdvSimulation) << Action::RefusedKey
                                                           << QStringList{refused};
    QTest::newRow("simulation: a paste into a full list") << int(AdvSimulation) << Action::RefusedPaste
                                                          << QStringList{refused};
    QTest::newRow("simulation: the menu by mouse") << int(AdvSimulation) << Action::MenuByMouse
                                                   << QStringList{menuEntry};
    QTest::newRow("simulation: the menu by key") << int(AdvSimulation) << Action::MenuByKey
                                                 << QStringList{menuEntry};
}

// What a listener hears after each action, in each window: the result
// alone, never the focus sink's caption or role; the window's shortcuts
// when it opens and when Tab brings the keyboard to the focus sink, not
// after every result; the count box in the gap of "Roll for N times"; a
// refused edit in words; where the keyboard is in a context menu as it
// opens.
void TestAccessibility::listenerHears()
{
    QFETCH(int, index);
    QFETCH(Action, action);
    QFETCH(QStringList, heard);
    auto window = programwindows::all()[std::size_t(index)].make();
    QWidget *w = window.get();
    const auto press = [&](const char *button) { QTest::mouseClick(find(w, button), Qt::LeftButton); };
    const auto keys = [&](const QKeySequence &sequence) {
        const QKeyCombination combination = sequence[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
    };
    auto *list = w->findChild<textbox::TextBox *>(QStringLiteral("txtOP"));

    std::optional<Listener> listener;
    if (action == Action::Open)
        listener.emplace();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // What the user did before.
    switch (action) {
    case Action::RollClick:
    case Action::RollKeys:
    case Action::ClearKeys:
        if (index == AdvMain)
            chooseRollOnce(w);
        if (action != Action::RollClick)
            find(w, "cmdTab")->setFocus();
        break;
    case Action::RollCount:
        if (index == AdvMain)
            QTest::mouseClick(find(w, "Option1(1)"), Qt::LeftButton, {}, QPoint(8, 12));
        find<QLineEdit>(w, "txtINP")->setFocus();
        find<QLineEdit>(w, "txtINP")->selectAll();
        QTest::keyClicks(find(w, "txtINP"), index == AdvMain ? QStringLiteral("3") : QStringLiteral("7"));
        break;
    case Action::TabToRollFor:
        find(w, "Option1(0)")->setFocus();
        break;
    case Action::TabToCount:
        find(w, "Option1(1)")->setFocus();
        break;
    case Action::RefusedKey:
    case Action::RefusedPaste:
        list->setText(runOn(int(list->capacity() / 2)));
        QCOMPARE(list->length(), list->capacity());
        QGuiApplication::clipboard()->setText(QStringLiteral(" 5"));
        list->setFocus();
        break;
    case Action::TabToSink:
    case Action::ClearClick:
    case Action::MenuByMouse:
    case Action::MenuByKey:
        list->setText(QStringLiteral(" 4 2"));
        QGuiApplication::clipboard()->clear();
        list->setFocus();
        break;
    case Action::Open:
        break;
    }
    QTRY_VERIFY(QApplication::focusWidget());

    if (!listener)
        listener.emplace();
    switch (action) {
    case Action::RollClick:
        press("cmdRoll");
        break;
    case Action::RollKeys:
        keys(die::kRollKeys);
        break;
    case Action::RollCount:
        if (index == AdvMain)
            press("cmdRoll");
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Action::TabToSink:
        QTest::keyClick(QApplication::focusWidget(), index == AdvMain ? Qt::Key_Backtab : Qt::Key_Tab);
        break;
    case Action::TabToRollFor:
    case Action::TabToCount:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Action::ClearKeys:
        keys(die::kClearListKeys);
        break;
    case Action::ClearClick:
        press("Command2");
        break;
    case Action::RefusedKey:
        QTest::keyClick(list, Qt::Key_A);
        break;
    case Action::RefusedPaste:
        QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        break;
    case Action::MenuByMouse:
    case Action::MenuByKey: {
        const auto entries = contextmenu::open(
            list, {}, action == Action::MenuByMouse ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard);
        QVERIFY(!entries.isEmpty());
        break;
    }
    case Action::Open:
        break;
    }
    const QStringList said = listener->heard();
    QVERIFY2(hearsAsExpected(said, heard),
             qPrintable(QStringLiteral("heard \"%1\", not \"%2\"").arg(said.join("\" | \""), heard.join("\" | \""))));
    // The focus sink's caption is seen by nobody and heard by nobody.
    for (const QString &utterance : said)
        QVERIFY2(!utterance.contains(QLatin1String("Command1")), qPrintable(utterance));
    if (action == Action::RefusedKey || action == Action::RefusedPaste)
        QCOMPARE(list->length(), list->capacity());
}

// A caption with a run of spaces where another control lies, as "Roll
// for", the count box and "times" make one line: a listener hears the gap
// as N, and the control in it is tied to the caption, as what it labels.
void TestAccessibility::captionGapsAreTold()
{
    QFETCH(int, index);
    auto window = programwindows::all()[std::size_t(index)].make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRegularExpression gap(QStringLiteral("\\S( {2,})\\S"));
    int gaps = 0;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const programwindows::Caption caption = programwindows::captionOf(control);
        const auto match = gap.match(caption.text);
        if (!match.hasMatch() || qobject_cast<QLineEdit *>(control) || qobject_cast<textbox::TextBox *>(control))
            continue;
        // Where the gap lies: the caption is left-aligned in its room, or
        // centred in it.
        const QFontMetrics metrics(control->font());
        const int textWidth = metrics.horizontalAdvance(caption.text);
        auto *label = qobject_cast<QLabel *>(control);
        const int start = label && (label->alignment() & Qt::AlignHCenter)
                              ? caption.room.left() + (caption.room.width() - textWidth) / 2
                              : caption.room.left();
        const int middle = start + metrics.horizontalAdvance(caption.text.left(match.capturedStart(1)))
                           + metrics.horizontalAdvance(match.captured(1)) / 2;
        const QPoint inGap = control->mapTo(window.get(), QPoint(middle, control->height() / 2));
        QWidget *inside = window->childAt(inGap);
        QVERIFY2(inside && inside != control, qPrintable(control->objectName() + " has nothing in its gap"));
        ++gaps;

        QAccessibleInterface *captioned = QAccessible::queryAccessibleInterface(control);
        QAccessibleInterface *filler = QAccessible::queryAccessibleInterface(inside);
        const QString name = captioned->text(QAccessible::Name);
        QVERIFY2(!name.contains(QLatin1String("  ")), qPrintable(control->objectName() + " is heard as \"" + name + '"'));
        QVERIFY2(QRegularExpression(QStringLiteral("\\bN\\b")).match(name).hasMatch(), qPrintable(name));
        bool tied = false;
        for (const auto &[other, relation] : captioned->relations(QAccessible::Labelled))
            tied = tied || other->object() == inside;
        for (const auto &[other, relation] : filler->relations(QAccessible::Label))
            tied = tied || other->object() == control;
        QVERIFY2(tied, qPrintable(inside->objectName() + " is not tied to " + control->objectName()));
        QVERIFY(!filler->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(gaps, index == RondelayMain ? 0 : 1);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
