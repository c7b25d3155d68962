// The scalable text box: its text and capacity, editing by keys, mouse and
// clipboard, the wrap at its width, the view across program edits, the
// context menu and what accessibility tools see.

#include "directionlines.h"
#include "edithistory.h"
#include "failure.h"
#include "runon.h"
#include "textbox.h"
#include "visuallines.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <random>

using textbox::TextBox;

namespace {

// A box of a fixed size and font, shown, so its layout is settled.
std::unique_ptr<TextBox> shownBox(QSize size = QSize(200, 150))
{
    // A fixed pixel size and a fixed box size keep the wrap independent of the desktop's default
    // font size, and let two boxes made here be compared line by line.
    auto box = std::make_unique<TextBox>();
    QFont font = box->font();
    font.setPixelSize(13);
    box->setFont(font);
    box->resize(size);
    box->show();
    // QVERIFY returns without a value, so it cannot be used in a function that returns the box; a
    // warning stands in for it.
    if (!QTest::qWaitForWindowExposed(box.get()))
        qWarning("box not exposed");
    return box;
}

// The start and end of each visual line from top to bottom. Two boxes of the same size and font
// with the same text must give equal lists, which is how an incremental wrap is checked against a
// fresh one.
QList<QPair<qsizetype, qsizetype>> layoutOf(const TextBox &box)
{
    QList<QPair<qsizetype, qsizetype>> lines;
    for (qsizetype i = 0; i < box.visualLineCount(); ++i) {
        const textbox::VisualLine line = box.visualLine(i);
        lines.append({line.start, line.end});
    }
    return lines;
}

// A box that holds only a few characters, to reach its limit quickly, and
// whose edits can be made to run out of memory.
class SmallBox : public TextBox
{
public:
    // Forwards a chosen capacity to the base class, so that a limit can be reached with some tens
    // of characters. The using declaration makes setAllocationLimit callable from the tests.
    explicit SmallBox(qsizetype capacity) : TextBox(capacity, nullptr) {}
    using TextBox::setAllocationLimit;
};

// A clipboard whose text Qt cannot convert for want of memory, as its X11
// clipboard fails on a long text from another program.
class ExhaustedMimeData : public QMimeData
{
public:
    // Offering text/plain makes the box try to read the text; the failure then comes from
    // retrieveData(), in the middle of the paste, and not from a missing format.
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString &format) const override { return format == u"text/plain"; }

protected:
    // QMimeData::text() fetches its data through this function, so the exception passes through
    // Qt's call into the code that pastes.
    QVariant retrieveData(const QString &, QMetaType) const override { throw std::bad_alloc(); }
};

// One step of an edit sequence, by keys, clipboard or the program: "t:abc"
// types, "i:abc" commits text from an input method, "p:abc" pastes, "m"
// pastes a clipboard Qt cannot convert, "s:a,b" selects, "f:n" lets the
// program fill the list up to n characters, "a:abc" appends as the program
// does and must run out of memory, "A" selects all, "D" is Delete, "c"
// copies, "x" cuts, "B" is Backspace, "Z" Undo, "Y" Redo.
void perform(TextBox &box, const QString &step)
{
    const QString arg = step.mid(2);
    if (step.startsWith(QLatin1String("t:"))) {
        QTest::keyClicks(&box, arg);
    } else if (step.startsWith(QLatin1String("i:"))) {
        QInputMethodEvent commit;
        commit.setCommitString(arg);
        QApplication::sendEvent(&box, &commit);
    } else if (step.startsWith(QLatin1String("p:"))) {
        QGuiApplication::clipboard()->setText(arg);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (step == u"m") {
        QGuiApplication::clipboard()->setMimeData(new ExhaustedMimeData);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (step.startsWith(QLatin1String("s:"))) {
        box.setSelection(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1, 1).toInt());
    } else if (step.startsWith(QLatin1String("f:"))) {
        box.append(QString(arg.toInt() - box.length(), u'5'));
    } else if (step.startsWith(QLatin1String("a:"))) {
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, box.append(arg));
    } else if (step == u"A") {
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    } else if (step == u"D") {
        QTest::keyClick(&box, Qt::Key_Delete);
    } else if (step == u"B") {
        QTest::keyClick(&box, Qt::Key_Backspace);
    } else if (step == u"c") {
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    } else if (step == u"x") {
        QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    } else if (step == u"Z") {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    } else if (step == u"Y") {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// Everything an edit may change, to see that a refused one changed nothing.
struct BoxState
{
    // The two flags tell whether an undo or a redo exists, not what it holds. To compare the
    // contents of two histories, a test has to walk them, as refusedWithoutMemory() does.
    QString text;
    qsizetype anchor;
    qsizetype cursor;
    bool undo;
    bool redo;
    bool operator==(const BoxState &) const = default;
};

BoxState stateOf(const TextBox &box)
{
    // The box reports the two ends of the selection in order, so the anchor is the end where the
    // caret is not. For a selection 2 to 4 with the caret at 4 the start differs from the caret
    // and the anchor is 2; with the caret at 2 it is 4. Without a selection both ends are the
    // caret, and so is the anchor.
    const qsizetype anchor = box.cursorPosition() == box.selectionStart() ? box.selectionEnd()
                                                                          : box.selectionStart();
    return {box.text(), anchor, box.cursorPosition(), box.isUndoAvailable(), box.isRedoAvailable()};
}

// QCOMPARE finds this overload through the type's namespace and prints both states when they
// differ. QTest frees the returned string, so it has to come from QTest::toString() or new[].
char *toString(const BoxState &state)
{
    return QTest::toString(QStringLiteral("\"%1\" anchor %2 cursor %3 undo %4 redo %5")
                               .arg(state.text)
                               .arg(state.anchor)
                               .arg(state.cursor)
                               .arg(state.undo)
                               .arg(state.redo));
}

// Answers the question the box asks before an edit it cannot keep for
// undo, if it asks one while `run` runs: `confirm` makes the edit, else it
// is cancelled. Returns the questions asked.
QStringList answering(bool confirm, const std::function<void()> &run)
{
    QStringList asked;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question)
            return;
        asked << question->text();
        for (QAbstractButton *button : question->buttons()) {
            const QMessageBox::ButtonRole role = question->buttonRole(button);
            if (role == (confirm ? QMessageBox::AcceptRole : QMessageBox::RejectRole))
                button->click();
        }
    });
    answer.start();
    run();
    return asked;
}

QString withoutTrailingSpaces(QString s)
{
    // Works on its own copy. Spaces at the end of a wrapped line hang past the edge, so they are
    // removed before its width is measured.
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

} // namespace

class TestTextBox : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void appendSetTextClear();
    void capacity_data();
    void capacity();
    void typing_data();
    void typing();
    void keyboardMotion_data();
    void keyboardMotion();
    void clipboard();
    void keysMatchStockBox_data();
    void keysMatchStockBox();
    void mouseSelection();
    void caretWhereDrawn_data();
    void caretWhereDrawn();
    void undoRedo();
    void historyAtCapacity_data();
    void historyAtCapacity();
    void undoAtFullCapacity();
    void refusedWithoutMemory_data();
    void refusedWithoutMemory();
    void historyMatchesModel_data();
    void historyMatchesModel();
    void historyIsBounded();
    void wholeTextUndoable_data();
    void wholeTextUndoable();
    void wholeTextStepLastsWhileItFits();
    void unkeepableEditAsks_data();
    void unkeepableEditAsks();
    void tabMovesFocus();
    void wrapRunOnList();
    void wrapHardBreaksAndLongWords();
    void endOfWrappedLine_data();
    void endOfWrappedLine();
    void downOntoALineBrokenInAWord();
    void incrementalWrapMatchesFullWrap_data();
    void incrementalWrapMatchesFullWrap();
    void wrapCompletesWhileIdle();
    void directionFollowsEdits_data();
    void directionFollowsEdits();
    void viewStaysOnProgramEdits();
    void contextMenu();
    void accessibility();
};

void TestTextBox::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("run-on list") << runOn(50);
    // Line breaks of every kind must come back as they went in: text set by the program is not
    // rewritten, unlike a paste, whose LF becomes CR LF.
    QTest::newRow("CR LF lines") << QStringLiteral(" 1\r\n 2\r\n 3\r\n");
    QTest::newRow("lone LF and CR") << QStringLiteral("a\nb\rc\r\n\r\n");
    QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F3B2y");
}

void TestTextBox::roundTrip()
{
    QFETCH(QString, text);
    TextBox box;
    box.setText(text);
    QCOMPARE(box.text(), text);
    // Lengths are in UTF-16 units, so the surrogate pair row counts 4 and not 3.
    QCOMPARE(box.length(), text.size());
}

void TestTextBox::appendSetTextClear()
{
    TextBox box;
    QSignalSpy changed(&box, &TextBox::textChanged);
    box.setText(QStringLiteral(" 4"));
    box.append(u" 2\r\n");
    box.append(u" 6");
    QCOMPARE(box.text(), QStringLiteral(" 4 2\r\n 6"));
    // Two characters each for " 4", " 2", the CR LF and " 6".
    QCOMPARE(box.length(), 8);
    QCOMPARE(changed.count(), 3);
    box.setText(QStringLiteral("new"));
    QCOMPARE(box.text(), QStringLiteral("new"));
    box.clear();
    QCOMPARE(box.text(), QString());
    QCOMPARE(box.length(), 0);
    // One signal a call: three up to here, then one for setText() and one for clear().
    QCOMPARE(changed.count(), 5);
}

void TestTextBox::capacity_data()
{
    QTest::addColumn<qsizetype>("before");  // length already in the box
    QTest::addColumn<bool>("useAppend");
    QTest::addColumn<qsizetype>("added");
    QTest::addColumn<bool>("fits");
    const qsizetype cap = TextBox::kCapacity;
    QTest::newRow("setText at capacity") << qsizetype(3) << false << cap << true;
    QTest::newRow("setText past capacity") << qsizetype(3) << false << cap + 1 << false;
    // Two below the limit: adding 2 gives exactly kCapacity and fits, adding 3 gives one more and
    // must be refused whole, not cut to the room left.
    QTest::newRow("append to capacity") << cap - 2 << true << qsizetype(2) << true;
    QTest::newRow("append past capacity") << cap - 2 << true << qsizetype(3) << false;
    QTest::newRow("append to a full box") << cap << true << qsizetype(1) << false;
}

void TestTextBox::capacity()
{
    QFETCH(qsizetype, before);
    QFETCH(bool, useAppend);
    QFETCH(qsizetype, added);
    QFETCH(bool, fits);

    TextBox box;
    // The old text is all fives and the new one all sixes, so a single 6 in the box after a
    // refusal would show that part of the text got in.
    box.setText(QString(before, u'5'));
    // Made after the first setText(), so that call's signal is not counted.
    QSignalSpy changed(&box, &TextBox::textChanged);
    const QString extra(added, u'6');
    bool failed = false;
    try {
        if (useAppend)
            box.append(extra);
        else
            box.setText(extra);
    } catch (const die::Failure &failure) {
        // Another kind of Failure leaves `failed` false and fails the comparison below; an
        // exception of another type leaves the test function.
        failed = failure.kind() == die::Failure::Kind::OutOfStringSpace;
    }
    QCOMPARE(failed, !fits);
    if (fits) {
        QCOMPARE(box.length(), useAppend ? before + added : added);
        QVERIFY(box.text().endsWith(u'6'));
        QCOMPARE(changed.count(), 1);
    } else {
        QCOMPARE(box.length(), before);
        QVERIFY(!box.text().contains(u'6'));
        QCOMPARE(changed.count(), 0);
    }
}

void TestTextBox::typing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("anchor");
    QTest::addColumn<qsizetype>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // pressed after typing, 0 for none
    QTest::addColumn<QString>("expected");
    QTest::addColumn<qsizetype>("expectedCursor");

    QTest::newRow("at the end") << " 1 2" << qsizetype(4) << qsizetype(4) << " 3" << 0
                                << " 1 2 3" << qsizetype(6);
    // Positions count characters before the caret: with the caret at 2, "xy" goes in after " 1",
    // and the caret ends at 4.
    QTest::newRow("in the middle") << " 1 2" << qsizetype(2) << qsizetype(2) << "xy" << 0
                                   << " 1xy 2" << qsizetype(4);
    // The selection 1 to 4 covers "1 2"; the typed 9 takes its place and the caret ends at 2, just
    // after it.
    QTest::newRow("over a selection") << " 1 2 3" << qsizetype(1) << qsizetype(4) << "9" << 0
                                      << " 9 3" << qsizetype(2);
    QTest::newRow("backspace") << "abc" << qsizetype(2) << qsizetype(2) << "" << int(Qt::Key_Backspace)
                               << "ac" << qsizetype(1);
    QTest::newRow("delete") << "abc" << qsizetype(1) << qsizetype(1) << "" << int(Qt::Key_Delete)
                            << "ac" << qsizetype(1);
    // The caret stands at 3, after both characters of the line break. One Backspace removes the
    // two together and leaves it at 1; removing just the LF would leave a lone CR, which is a line
    // break too.
    QTest::newRow("backspace over CR LF") << "a\r\nb" << qsizetype(3) << qsizetype(3) << ""
                                          << int(Qt::Key_Backspace) << "ab" << qsizetype(1);
    QTest::newRow("delete before CR LF") << "a\r\nb" << qsizetype(1) << qsizetype(1) << ""
                                         << int(Qt::Key_Delete) << "ab" << qsizetype(1);
    // Qt's grapheme finder splits a CR LF that a spacing mark follows (when
    // a space or a line break comes before it), or that follows a virama;
    // the box keeps it one character.
    QTest::newRow("delete before CR LF and a spacing mark") << "a \r\n\u0903b" << qsizetype(2) << qsizetype(2)
                                                            << "" << int(Qt::Key_Delete) << "a \u0903b" << qsizetype(2);
    QTest::newRow("delete before CR LF after a virama") << "\u0915\u094D\r\nb" << qsizetype(2) << qsizetype(2)
                                                        << "" << int(Qt::Key_Delete) << "\u0915\u094Db" << qsizetype(2);
    QTest::newRow("backspace over CR LF before a spacing mark") << "a \r\n\u0903b" << qsizetype(4) << qsizetype(4)
                                                                << "" << int(Qt::Key_Backspace) << "a \u0903b" << qsizetype(2);
    QTest::newRow("right over CR LF before a spacing mark") << "a \r\n\u0903b" << qsizetype(2) << qsizetype(2)
                                                            << "" << int(Qt::Key_Right) << "a \r\n\u0903b" << qsizetype(4);
    QTest::newRow("left over CR LF before a spacing mark") << "a \r\n\u0903b" << qsizetype(4) << qsizetype(4)
                                                           << "" << int(Qt::Key_Left) << "a \r\n\u0903b" << qsizetype(2);
    // Delete removes the letter and the accent that follows it, two characters, since they are
    // shown as one.
    QTest::newRow("delete takes a whole cluster") << "ab\u0301c" << qsizetype(1) << qsizetype(1) << ""
                                                 << int(Qt::Key_Delete) << "ac" << qsizetype(1);
    // Backspace works more finely than Delete: from 4 it removes the second mark and keeps the
    // letter with the first one, so a wrong accent can be taken back without retyping the letter.
    QTest::newRow("backspace takes one mark") << "ab\u0301\u0308c" << qsizetype(4) << qsizetype(4) << ""
                                              << int(Qt::Key_Backspace) << "ab\u0301c" << qsizetype(3);
    // Enter adds two characters, which is why the caret moves from 1 to 3.
    QTest::newRow("enter inserts CR LF") << "ab" << qsizetype(1) << qsizetype(1) << ""
                                         << int(Qt::Key_Return) << "a\r\nb" << qsizetype(3);
    QTest::newRow("tab is not typed") << "ab" << qsizetype(1) << qsizetype(1) << ""
                                      << int(Qt::Key_Tab) << "ab" << qsizetype(1);
}

void TestTextBox::typing()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, anchor);
    QFETCH(qsizetype, cursor);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QFETCH(qsizetype, expectedCursor);

    auto box = shownBox();
    box->setFocus();
    box->setText(text);
    // Equal anchor and cursor place a plain caret; different ones select the text that the typing
    // then replaces.
    box->setSelection(anchor, cursor);
    QSignalSpy changed(box.get(), &TextBox::textChanged);
    QTest::keyClicks(box.get(), typed);
    if (key)
        QTest::keyClick(box.get(), Qt::Key(key));
    QCOMPARE(box->text(), expected);
    QCOMPARE(box->cursorPosition(), expectedCursor);
    // The signal must come exactly when the text changed: the rows for Left, Right and Tab expect
    // none, the others at least one.
    QCOMPARE(changed.isEmpty(), expected == text);
}

void TestTextBox::keyboardMotion_data()
{
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<qsizetype>("cursor");
    QTest::addColumn<QString>("selected");

    // The text: "ab\r\ncd ef\r\ng" with the caret at `start`.
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    // Positions in the text: a and b at 0 and 1, CR LF at 2 and 3, "cd ef" from 4 to 8, CR LF at 9
    // and 10, g at 11, and the end at 12. No row may stop at 3 or 10, inside a line break.
    QTest::newRow("right over CR LF") << qsizetype(2) << int(Qt::Key_Right) << none << qsizetype(4) << "";
    QTest::newRow("left over CR LF") << qsizetype(4) << int(Qt::Key_Left) << none << qsizetype(2) << "";
    QTest::newRow("shift+right selects") << qsizetype(4) << int(Qt::Key_Right) << shift << qsizetype(5) << "c";
    QTest::newRow("shift+left selects") << qsizetype(6) << int(Qt::Key_Left) << shift << qsizetype(5) << "d";
    QTest::newRow("home") << qsizetype(6) << int(Qt::Key_Home) << none << qsizetype(4) << "";
    QTest::newRow("end") << qsizetype(4) << int(Qt::Key_End) << none << qsizetype(9) << "";
    QTest::newRow("shift+end") << qsizetype(5) << int(Qt::Key_End) << shift << qsizetype(9) << "d ef";
    QTest::newRow("ctrl+home") << qsizetype(7) << int(Qt::Key_Home) << ctrl << qsizetype(0) << "";
    QTest::newRow("ctrl+end") << qsizetype(1) << int(Qt::Key_End) << ctrl << qsizetype(12) << "";
    // From 9, the end of the second line, the selection takes in the CR LF and the g, three
    // characters.
    QTest::newRow("ctrl+shift+end") << qsizetype(9) << int(Qt::Key_End) << (ctrl | shift)
                                    << qsizetype(12) << "\r\ng";
    QTest::newRow("down keeps the column") << qsizetype(1) << int(Qt::Key_Down) << none << qsizetype(5) << "";
    // From 8, four characters into its line, the caret goes up to a line of two and stops at its
    // end, before the CR LF.
    QTest::newRow("up to a shorter line") << qsizetype(8) << int(Qt::Key_Up) << none << qsizetype(2) << "";
    QTest::newRow("shift+down") << qsizetype(0) << int(Qt::Key_Down) << shift << qsizetype(4) << "ab\r\n";
    // Moves to the start of the next word, past the space: from c at 4 to e at 7.
    QTest::newRow("ctrl+right to the next word") << qsizetype(4) << int(Qt::Key_Right) << ctrl
                                                 << qsizetype(7) << "";
    // The three lines fit in one page, so Page Down stops on the last line and stays in the first
    // column, at 11.
    QTest::newRow("page down to the last line") << qsizetype(0) << int(Qt::Key_PageDown) << none
                                                << qsizetype(11) << "";
    // The caret at 12 is one character into the last line and keeps that column on the way up,
    // ending at 1. The selection covers 1 to 12.
    QTest::newRow("shift+page up") << qsizetype(12) << int(Qt::Key_PageUp) << shift << qsizetype(1)
                                   << "b\r\ncd ef\r\ng";
}

void TestTextBox::keyboardMotion()
{
    QFETCH(qsizetype, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(qsizetype, cursor);
    QFETCH(QString, selected);

    auto box = shownBox();
    box->setText(QStringLiteral("ab\r\ncd ef\r\ng"));
    box->setCursorPosition(start);
    QTest::keyClick(box.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box->cursorPosition(), cursor);
    QCOMPARE(box->selectedText(), selected);
}

void TestTextBox::clipboard()
{
    auto box = shownBox();
    box->setText(QStringLiteral(" 1 2\r\n 3"));
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Select " 2\r\n" with Shift+arrows, copy it.
    box->setCursorPosition(2);
    // Three presses cover four characters, because the last one steps over the CR LF as a whole: 2
    // to 3, to 4, to 6.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral(" 2\r\n"));
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    // Other programs get plain LF line breaks on the clipboard, while the box itself keeps CR LF.
    QCOMPARE(clipboard->text(), QStringLiteral(" 2\n"));
    QCOMPARE(box->text(), QStringLiteral(" 1 2\r\n 3"));

    // Cut it, paste it back at the end: the clipboard's LF becomes CR LF.
    QTest::keyClick(box.get(), Qt::Key_X, Qt::ControlModifier);
    // Cutting the line break together with the 2 joins the two lines.
    QCOMPARE(box->text(), QStringLiteral(" 1 3"));
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral(" 1 3 2\r\n"));
    QCOMPARE(box->cursorPosition(), box->length());

    // Select all and paste over it.
    clipboard->setText(QStringLiteral("x\ny"));
    QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), box->text());
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("x\r\ny"));
}

void TestTextBox::keysMatchStockBox_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("start");
    // Combining accents, a surrogate pair, right-to-left words and digits stand next to each
    // other, since that is where steps by cluster, by word and by direction can differ. The line
    // breaks are CR LF, as in the box's own typing.
    const QString mixed = QStringLiteral("ab\u0301c e\u0301\u0301 x\U0001F3B2y \u05E9\u05DC\u05D5\u05DD \u05D0\u05D1 12\r\n"
                                         "\u05E2\u05D1\u05E8\u05D9\u05EA a\u0308b \u05D2\u05D3 "
                                         "34\r\nlatin \u0645\u0631\u062D\u0628\u0627 text");
    // The seed is in the row's name, so a failing sequence can be run again by naming the row.
    for (quint32 seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %u", seed) << seed << mixed;
    QTest::addRow("seed 7, empty") << 7u << QString();
}

// Seeded key sequences into this box and into Qt's own: after every key
// both hold the same text, the same selection and the same clipboard.
void TestTextBox::keysMatchStockBox()
{
    QFETCH(quint32, seed);
    QFETCH(QString, start);

    TextBox ours;
    QPlainTextEdit stock;
    ours.setText(start);
    // The stock box knows one character for a line break, so it gets LF where this box holds CR
    // LF. The comparisons below convert ours the same way.
    stock.setPlainText(QString(start).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Both carets have to begin at the start, since every later key acts from where the last one
    // left them.
    stock.moveCursor(QTextCursor::Start);

    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        // What the key types is carried apart from its code: marks and emoji have no key code here
        // and arrive as Key_unknown with text.
        QString text;
    };
    const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const std::vector<Key> keys = {
        {Qt::Key_A, none, QStringLiteral("a")},
        {Qt::Key_E, none, QStringLiteral("e")},
        {Qt::Key_Space, none, QStringLiteral(" ")},
        {Qt::Key_Eacute, none, QStringLiteral("\u00E9")},
        {Qt::Key_unknown, none, QStringLiteral("\u0301")},          // a combining acute
        {Qt::Key_unknown, none, QStringLiteral("\U0001F600")},      // an emoji
        {Qt::Key_unknown, none, QStringLiteral("\u05D0")},          // Hebrew alef
        {Qt::Key_unknown, none, QStringLiteral("\u0628")},          // Arabic beh
        {Qt::Key_5, none, QStringLiteral("5")},
        {Qt::Key_Return, none, QStringLiteral("\r")},
        {Qt::Key_Backspace, none, QString()},
        {Qt::Key_Delete, none, QString()},
        {Qt::Key_Left, none, QString()},
        {Qt::Key_Right, none, QString()},
        {Qt::Key_Left, shift, QString()},
        {Qt::Key_Right, shift, QString()},
        {Qt::Key_Left, ctrl, QString()},
        {Qt::Key_Right, ctrl, QString()},
        {Qt::Key_Left, ctrl | shift, QString()},
        {Qt::Key_Right, ctrl | shift, QString()},
        {Qt::Key_Home, ctrl, QString()},
        {Qt::Key_End, ctrl, QString()},
        {Qt::Key_A, ctrl, QString()},
        {Qt::Key_C, ctrl, QString()},
        {Qt::Key_X, ctrl, QString()},
        {Qt::Key_V, ctrl, QString()},
    };
    // Undo and Redo are left out: this box takes back a typed word at a
    // time and each deletion on its own, where Qt's groups adjacent typing
    // and deleting its own way; historyMatchesModel covers the history.
    // Moves come more often than edits, to reach inside the clusters.
    const std::vector<int> weights = {2, 1, 2, 1, 2, 1, 2, 2, 1, 1, 2, 2, 6, 6, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    // Weights and keys are matched by position, so the two lists must keep the same order and
    // length, 26 each. The weights add up to 49, so a plain Left comes about 6 times in 49 keys.
    // How the distribution maps the generator's numbers is left to the standard library, so one
    // seed may give another sequence elsewhere.
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::mt19937 random(seed);

    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text with an accent and a Hebrew letter, so a paste that comes before any copy has
    // something to insert, the same in both boxes.
    clipboard->setText(QStringLiteral("q\u0301 \u05D1"));
    const auto plain = [](QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); };
    QString history;
    for (int step = 0; step < 400; ++step) {
        const Key &key = keys[std::size_t(pick(random))];
        // The keys so far, with their text in quotes; a failure message prints the last 300
        // characters of it.
        history += QKeySequence(key.key | key.modifiers.toInt()).toString()
                   + (key.text.isEmpty() ? QString() : u'"' + key.text + u'"') + u' ';
        // Both boxes share one clipboard. Its text is saved, our box gets the key, what it left
        // there is noted, and the saved text is put back before the stock box gets the same key.
        // Without that, a stock paste would read our copy, and a copy that the stock box did not
        // make would look like one it did.
        const QString before = clipboard->text();
        QTest::sendKeyEvent(QTest::Click, &ours, Qt::Key(key.key), key.text, key.modifiers);
        const QString oursClipboard = clipboard->text();
        clipboard->setText(before);
        QTest::sendKeyEvent(QTest::Click, &stock, Qt::Key(key.key), key.text, key.modifiers);

        const QTextCursor cursor = stock.textCursor();
        const QString text = stock.toPlainText();
        const auto escaped = [](const QString &s) {
            QString e;
            for (const QChar c : s)
                e += c.unicode() < 0x80 && c.isPrint() ? QString(c) : QStringLiteral("<%1>").arg(c.unicode(), 0, 16);
            return e;
        };
        const QString context = QStringLiteral("after %1\nours  %2 |%3 sel %4\nstock %5 |%6 sel %7")
                                    .arg(history.right(300), escaped(plain(ours.text().left(ours.cursorPosition()))),
                                         escaped(plain(ours.text().mid(ours.cursorPosition()))),
                                         escaped(ours.selectedText()), escaped(text.left(cursor.position())),
                                         escaped(text.mid(cursor.position())), escaped(cursor.selectedText()));
        QVERIFY2(plain(ours.text()) == text, qPrintable(context));
        // The carets are compared by the text before them, since their numbers differ by one for
        // each line break: after "a" and a break ours is at 3 and the stock caret at 2. A caret
        // left between CR and LF also fails here, because a lone CR is not converted.
        QVERIFY2(plain(ours.text().left(ours.cursorPosition())) == text.left(cursor.position()),
                 qPrintable(context));
        // QTextCursor gives the breaks in a selection as paragraph separators, so they are turned
        // into LF first.
        QVERIFY2(plain(ours.selectedText())
                     == cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n'),
                 qPrintable(context));
        QVERIFY2(oursClipboard == clipboard->text(), qPrintable(context));
    }
}

void TestTextBox::mouseSelection()
{
    auto box = shownBox();
    box->setText(QStringLiteral("alpha beta gamma"));
    QWidget *viewport = box->viewport();
    // The middle of the caret's rectangle at a position, in the viewport's coordinates. Mouse
    // events go to the viewport because a scroll area receives them there.
    const auto pointAt = [&](qsizetype pos) { return box->cursorRect(pos).center(); };

    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointAt(6));
    QCOMPARE(box->cursorPosition(), 6);
    QVERIFY(!box->hasSelection());

    // The plain click before this left the anchor at 6, and Shift extends the selection from there
    // to 10.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, pointAt(10));
    QCOMPARE(box->selectedText(), QStringLiteral("beta"));

    QTest::mousePress(viewport, Qt::LeftButton, {}, pointAt(0));
    QTest::mouseMove(viewport, pointAt(5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointAt(5));
    QCOMPARE(box->selectedText(), QStringLiteral("alpha"));

    // Position 13 is inside "gamma", which runs from 11 to 16, so the whole word has to be found
    // in both directions from the click.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pointAt(13));
    QCOMPARE(box->selectedText(), QStringLiteral("gamma"));
}

void TestTextBox::caretWhereDrawn_data()
{
    addDirectionLines();
}

// The caret stands where the characters are drawn: from one position to
// the next it moves the way it does in the stock box, right to left inside
// a right-to-left run, by the widths of the letters as shaped there. A
// surrogate pair is one position.
void TestTextBox::caretWhereDrawn()
{
    QFETCH(QString, text);
    auto box = shownBox(QSize(400, 100));
    box->setText(text);
    QPlainTextEdit stock;
    stock.setFont(box->font());
    stock.resize(400, 100);
    stock.setPlainText(text);
    stock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stock));
    const auto stockX = [&](qsizetype position) {
        QTextCursor cursor(stock.document());
        cursor.setPosition(int(position));
        return stock.cursorRect(cursor).x();
    };

    for (qsizetype p = 0; p < text.size();) {
        const qsizetype q = text[p].isHighSurrogate() && p + 1 < text.size() && text[p + 1].isLowSurrogate()
                                ? p + 2 : p + 1;
        const int ours = box->cursorRect(q).x() - box->cursorRect(p).x();
        const int theirs = stockX(q) - stockX(p);
        QVERIFY2((ours > 0) == (theirs > 0) && std::abs(ours - theirs) <= 1,
                 qPrintable(QStringLiteral("from %1 (x %2) to %3: ours moves %4 px, the stock box's %5")
                                .arg(p).arg(box->cursorRect(p).x()).arg(q).arg(ours).arg(theirs)));
        p = q;
    }
}

void TestTextBox::undoRedo()
{
    auto box = shownBox();
    box->setText(QStringLiteral(" 1"));
    box->setCursorPosition(2);
    // Text set by the program is not an edit the user can undo.
    QVERIFY(!box->isUndoAvailable());
    // The two digits join into one step of the history; the Backspace after them is a step of its
    // own. The first Undo therefore brings back the 3, and the second removes both digits.
    QTest::keyClicks(box.get(), QStringLiteral("23"));
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral(" 12"));
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral(" 123"));
    QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral(" 1"));
    box->redo();
    QCOMPARE(box->text(), QStringLiteral(" 123"));
    box->setText(QStringLiteral("new"));
    // setText() drops the whole history, as the recorded positions belong to the text it replaced.
    QVERIFY(!box->isUndoAvailable());
}

void TestTextBox::historyAtCapacity_data()
{
    // Steps as perform() takes them. A step marked "!" must be refused,
    // change nothing at all and tell the user once; one marked "=" finds
    // nothing to do.
    QTest::addColumn<qsizetype>("capacity");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("anchor");
    QTest::addColumn<qsizetype>("cursor");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("redo");

    const QString full(30, u'5');
    const QString letters = QStringLiteral("abcdefghij");
    // After these steps the box is empty, and one Undo would need room for ten letters.
    const QStringList deleted{"t:" + letters, "A", "D"};
    // Undo would make 30 + 10 = 40 characters, so it is refused and stays available. Redo finds
    // nothing, since a refused Undo must not leave a redo step behind.
    QTest::newRow("undo at capacity, then redo")
        << qsizetype(30) << deleted + QStringList{"f:30", "!Z", "=Y", "!Z", "!Z"} << full
        << qsizetype(0) << qsizetype(0) << true << false;
    // 21 + 10 = 31, one too many. The next row fills up to 20, where Undo gives exactly 30 and
    // goes through.
    QTest::newRow("undo one past capacity")
        << qsizetype(30) << deleted + QStringList{"f:21", "!Z"} << QString(21, u'5')
        << qsizetype(0) << qsizetype(0) << true << false;
    QTest::newRow("undo just fits, redo takes it back")
        << qsizetype(30) << deleted + QStringList{"f:20", "Z", "Y"} << QString(20, u'5')
        << qsizetype(0) << qsizetype(0) << true << false;
    // The letters come back in front of the fives and the caret goes after them, to 10. Undo is
    // still available, because the typing is an older step than the deletion.
    QTest::newRow("undo just fits")
        << qsizetype(30) << deleted + QStringList{"f:20", "Z"} << letters + QString(20, u'5')
        << qsizetype(10) << qsizetype(10) << true << true;
    // Here Undo removes the typed letters and the program takes their room, so Redo would need 40.
    // It stays available for when there is room again.
    QTest::newRow("redo at capacity")
        << qsizetype(30) << QStringList{"t:" + letters, "Z", "f:30", "!Y", "!Y"} << full
        << qsizetype(0) << qsizetype(0) << false << true;
    QTest::newRow("redo one past capacity")
        << qsizetype(30) << QStringList{"t:" + letters, "Z", "f:21", "!Y"} << QString(21, u'5')
        << qsizetype(0) << qsizetype(0) << false << true;
    QTest::newRow("redo just fits")
        << qsizetype(30) << QStringList{"t:" + letters, "Z", "f:20", "Y"} << letters + QString(20, u'5')
        << qsizetype(10) << qsizetype(10) << true << false;
    // New typing normally drops the redo steps; a refused character must not, so the Redo is still
    // there afterwards.
    QTest::newRow("typing after undo at capacity keeps the redo")
        << qsizetype(30) << QStringList{"t:" + letters, "Z", "f:30", "!t:x", "!Y"} << full
        << qsizetype(0) << qsizetype(0) << false << true;
    // Two characters make way for one, so typing in a full box works here: 30 - 2 + 1 = 29. Undo
    // brings back the two and puts the caret after them, at 2 + 2 = 4.
    QTest::newRow("typing over a selection at capacity")
        << qsizetype(30) << QStringList{"f:30", "s:2,4", "t:x", "Z"} << full
        << qsizetype(4) << qsizetype(4) << false << true;
    // The selection is counted as freed room: 29 - 1 + 3 = 31 is refused, 29 - 1 + 2 = 30 fits.
    QTest::newRow("paste past capacity")
        << qsizetype(30) << QStringList{"t:abc", "f:29", "s:1,2", "!p:xyz", "p:xy"}
        << QStringLiteral("axyc") + QString(26, u'5') << qsizetype(3) << qsizetype(3) << true << false;
    // A pasted LF takes two characters once it is CR LF, and the length that counts is the one
    // after that conversion. Seven of them give 1 + 14 = 15.
    QTest::newRow("paste that its line breaks take past capacity")
        << qsizetype(30) << QStringList{"t:a", "!p:\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n", "p:\n\n\n\n\n\n\n"}
        << QStringLiteral("a") + QString(7, u'x').replace(u'x', QStringLiteral("\r\n"))
        << qsizetype(15) << qsizetype(15) << true << false;
    QTest::newRow("paste of a text far longer than the capacity")
        << qsizetype(30) << QStringList{"t:abc", "s:0,1", QStringLiteral("!p:") + QString(100'000, u'q')}
        << QStringLiteral("abc") << qsizetype(0) << qsizetype(1) << true << false;
    // The paste took three characters and gave one. With the box at 29, Undo would give 29 - 1 + 3
    // = 31, so it is refused.
    QTest::newRow("undo of a paste over a selection at capacity")
        << qsizetype(30) << QStringList{"f:25", "s:0,3", "p:x", "f:29", "!Z", "=Y"}
        << QStringLiteral("x") + QString(28, u'5') << qsizetype(1) << qsizetype(1) << true << false;
}

void TestTextBox::historyAtCapacity()
{
    QFETCH(qsizetype, capacity);
    QFETCH(QStringList, steps);

    SmallBox box(capacity);
    box.resize(200, 150);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy told(&box, &TextBox::editRefused);
    // Taken by value, since the mark in front of the step is cut off before perform() sees it.
    for (QString step : std::as_const(steps)) {
        const bool refused = step.startsWith(u'!');
        const bool idle = step.startsWith(u'=');
        if (refused || idle)
            step.remove(0, 1);
        const BoxState before = stateOf(box);
        // Cleared before each step, so that the count below belongs to this step alone.
        told.clear();
        perform(box, step);
        if (QTest::currentTestFailed())
            return;
        // A refusal is told exactly once, and a step that works or finds nothing to do is silent.
        QVERIFY2(told.count() == (refused ? 1 : 0), qPrintable(step));
        if (refused || idle)
            QCOMPARE(stateOf(box), before);
        else if (step != u"A" && !step.startsWith(QLatin1String("s:")))
            QVERIFY2(!(stateOf(box) == before), qPrintable(step));
    }
    QFETCH(QString, text);
    QFETCH(qsizetype, anchor);
    QFETCH(qsizetype, cursor);
    QFETCH(bool, undo);
    QFETCH(bool, redo);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(stateOf(box), (BoxState{text, anchor, cursor, undo, redo}));
}

// The steps that lost rolled values, on a box of the full capacity: ten
// letters typed, selected and deleted, then the list filled to capacity.
void TestTextBox::undoAtFullCapacity()
{
    TextBox box;
    QTest::keyClicks(&box, QStringLiteral("abcdefghij"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    // Each value takes two characters, so half the capacity in values fills the box; the
    // comparison below makes sure of it.
    box.append(runOn(TextBox::kCapacity / 2));
    QCOMPARE(box.length(), TextBox::kCapacity);
    const BoxState full = stateOf(box);
    // An Undo that deleted values to make room would lose them for good, as the Redo after it
    // could not know them. Three rounds would show a loss that builds up.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QVERIFY(stateOf(box) == full);
}

void TestTextBox::refusedWithoutMemory_data()
{
    // Steps as perform() takes them: the setup with memory to spare, then
    // the edit or copy with none for a string of more than 100 characters.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("told"); // the box tells the user; the program is told by a throw

    QString letters;
    for (int i = 0; i < 600; ++i)
        letters += QChar(u'a' + i % 26);
    const QStringList typed{"f:1000", "t:abc"};
    // The selection holds 600 characters, far over the limit of 100 under which the step is then
    // run.
    const QStringList selected = typed + QStringList{"s:100,700"};
    // The new text is a single x; what cannot be stored is the selected text, which Undo would
    // need. The edit has to be refused before that text is removed.
    QTest::newRow("paste over a selection it cannot keep for undo") << selected << "p:x" << true;
    QTest::newRow("paste the list cannot grow for")
        << typed + QStringList{"s:500,500"} << "p:" + letters + letters << true;
    // Every e becomes a line break, so the text has to be rebuilt with CR LF before it can be
    // inserted, and that longer copy is what fails.
    QTest::newRow("paste whose line breaks cannot be converted")
        << typed << "p:" + QString(letters).replace(u'e', u'\n') << true;
    QTest::newRow("paste of a clipboard Qt cannot convert") << selected << "m" << true;
    QTest::newRow("delete of a selection it cannot keep for undo") << selected << "D" << true;
    QTest::newRow("input method commit the list cannot grow for")
        << typed << "i:" + letters + letters << true;
    // Undo has to keep the 600 pasted letters so that Redo can bring them back; when it cannot,
    // the letters stay in the box and the step stays undoable.
    QTest::newRow("undo of a paste it cannot keep for redo")
        << QStringList{"f:1000", "s:10,10", "p:" + letters} << "Z" << true;
    QTest::newRow("redo of a deletion it cannot keep for undo")
        << QStringList{"f:1000", "s:100,700", "D", "Z"} << "Y" << true;
    QTest::newRow("copy without the clipboard's bytes") << selected << "c" << true;
    // A cut that went on after a failed copy would remove the text with no copy of it on the
    // clipboard, so it has to stop before the deletion.
    QTest::newRow("cut without the clipboard's bytes") << selected << "x" << true;
    QTest::newRow("program append the list cannot grow for")
        << typed << "a:" + letters.repeated(10) << false;
}

// An edit or a copy that cannot get its memory is refused as one past the
// capacity is: the text, the caret, the selection, the clipboard and every
// step of the history stay as they were, and the user is told.
void TestTextBox::refusedWithoutMemory()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, step);
    QFETCH(bool, told);

    // The twin gets the same setup and is spared the failing step, so it shows what the history of
    // `box` must still hold.
    SmallBox box(TextBox::kCapacity), twin(TextBox::kCapacity);
    for (SmallBox *b : {&box, &twin}) {
        for (const QString &s : std::as_const(setup))
            perform(*b, s);
    }
    // Set after the setup, whose paste steps change the clipboard themselves.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    const BoxState before = stateOf(box);
    QSignalSpy refused(&box, &TextBox::editRefused);
    QSignalSpy changed(&box, &TextBox::textChanged);

    box.setAllocationLimit(100);
    perform(box, step);
    if (QTest::currentTestFailed())
        return;
    // Lifted before the history is walked, since the undos and redos below need memory for long
    // strings again.
    box.setAllocationLimit(std::numeric_limits<qsizetype>::max());
    QCOMPARE(stateOf(box), before);
    QCOMPARE(refused.count(), told ? 1 : 0);
    QCOMPARE(changed.count(), 0);
    // The paste steps put their own text on the clipboard before they paste, so for them a changed
    // clipboard says nothing. For the rest, even the data object must be the same one.
    if (!step.startsWith(u'p') && step != u"m")
        QVERIFY2(QGuiApplication::clipboard()->mimeData() == clipboard, "the clipboard changed");

    // The history holds the same steps as the twin's that never tried.
    QGuiApplication::clipboard()->clear();
    // The twin decides how far to go. A missing or extra step in `box` still shows, since the
    // compared states include whether an undo or a redo is left.
    while (twin.isUndoAvailable()) {
        box.undo();
        twin.undo();
        QCOMPARE(stateOf(box), stateOf(twin));
    }
    while (twin.isRedoAvailable()) {
        box.redo();
        twin.redo();
        QCOMPARE(stateOf(box), stateOf(twin));
    }
}

void TestTextBox::historyMatchesModel_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<qsizetype>("capacity");
    // So little room makes refusals frequent: many of the random edits run into the limit, and the
    // model has to refuse exactly the ones the box refuses.
    for (quint32 seed : {1u, 2u, 3u, 4u})
        QTest::addRow("seed %u, room for 40", seed) << seed << qsizetype(40);
    QTest::addRow("seed 5, room for 12") << 5u << qsizetype(12);
}

// Random typing, pastes, deletions, program appends, undos and redos near
// the capacity, against a plain string with its own undo and redo stacks.
// Typing merges as the box's history does: a typed text that follows the
// last typed step directly, replaces nothing and does not begin with a
// space joins that step; any other edit, an undo or a redo ends the run.
// What is typed takes in non-ASCII, CR, CR LF and lone surrogates, by keys
// and by input method, and the caret never stays inside a pair.
void TestTextBox::historyMatchesModel()
{
    QFETCH(quint32, seed);
    QFETCH(qsizetype, capacity);

    struct Edit
    {
        qsizetype pos;
        QString removed;
        QString inserted;
    };
    QString text;
    qsizetype anchor = 0, cursor = 0;
    std::vector<Edit> undos, redos;
    bool typing = false; // the last undo step is typed and may grow
    // The length after an edit, with the removed text already taken off, against the capacity; the
    // box must refuse in the same cases.
    const auto fits = [&](qsizetype removed, qsizetype inserted) {
        return text.size() - removed + inserted <= capacity;
    };
    // Moves a position that falls inside a CR LF or a surrogate pair back to its first character:
    // in "a\r\nb", 2 becomes 1.
    const auto snap = [&](qsizetype p) {
        if (p > 0 && p < text.size()
            && ((text[p - 1] == u'\r' && text[p] == u'\n')
                || (text[p - 1].isHighSurrogate() && text[p].isLowSurrogate())))
            return p - 1;
        return p;
    };
    const auto record = [&](qsizetype from, qsizetype to, const QString &inserted, bool typed) {
        Edit *last = undos.empty() ? nullptr : &undos.back();
        // An "a" typed at 3 is a step at 3 of length 1. A "b" typed at 4 begins where that step
        // ends, so the step becomes "ab" and one Undo removes both. A caret that snap() moved back
        // is no longer at that end, and the next typing starts a new step.
        if (typed && typing && last && from == to && from == last->pos + last->inserted.size()
            && !inserted.startsWith(u' ')) {
            last->inserted += inserted;
        } else {
            // The removed text is read here, before replace() below overwrites it.
            undos.push_back({from, text.sliced(from, to - from), inserted});
            typing = typed;
        }
        redos.clear();
        text.replace(from, to - from, inserted);
        // Snapped because the insertion may complete a pair with what follows it, such as a CR
        // typed in front of an LF.
        anchor = cursor = snap(from + inserted.size());
    };

    SmallBox box(capacity);
    std::mt19937 random(seed);
    // `n` must be at least 1; the calls below add 1 where the text may be empty. Both test
    // capacities keep the quotients above 0.
    const auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
    const auto letters = [&](qsizetype n) {
        QString s;
        for (qsizetype i = 0; i < n; ++i)
            s += QChar(char16_t(u'a' + below(26)));
        return s;
    };
    const auto select = [&] {
        // Both ends are snapped before the box sees them, and the model keeps the same values, so
        // the two agree on what is selected. Equal ends give a plain caret.
        anchor = snap(below(text.size() + 1));
        cursor = snap(below(text.size() + 1));
        box.setSelection(anchor, cursor);
    };
    // The two single surrogates are the halves of the pair earlier in the list. Typed one after
    // the other they become one character across two edits, which tests the caret rules at the
    // join.
    const QStringList typedTexts = {QStringLiteral("\u00E9"), QStringLiteral("\U0001F3B2"),
                                    QStringLiteral("\u05D0"), QStringLiteral("\r"),
                                    QStringLiteral("\r\n"), QStringLiteral("\n"),
                                    QString(QChar(0xD83C)), QString(QChar(0xDFB2)),
                                    QStringLiteral(" "), QStringLiteral("x\u0301")};
    for (int step = 0; step < 3000; ++step) {
        // Of 130 values, 30 type, 25 paste, 15 delete, 10 append, 2 set the text, 24 undo and 24
        // redo.
        const int op = int(below(130));
        QString did;
        if (op < 30) {
            // Mostly where the last typing left the caret, so that runs form.
            if (below(3) == 0)
                select();
            const qsizetype from = qMin(anchor, cursor), to = qMax(anchor, cursor);
            const QString typed = below(2) ? letters(1) : typedTexts[below(typedTexts.size())];
            // Texts with a CR or LF go in by input method in every case; the others take either
            // way by chance.
            const bool byKey = !typed.contains(u'\r') && !typed.contains(u'\n') && below(2);
            if (byKey) {
                QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, typed, Qt::NoModifier);
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(typed);
                QApplication::sendEvent(&box, &commit);
            }
            did = QStringLiteral("type %1 at %2..%3 by %4")
                      .arg(QString::number(typed.front().unicode(), 16)).arg(from).arg(to)
                      .arg(byKey ? "key" : "input method");
            // When the text does not fit, the model records nothing at all: the redo steps
            // survive, and a typing run may go on.
            if (fits(to - from, typed.size()))
                record(from, to, typed, true);
        } else if (op < 55) {
            select();
            const qsizetype from = qMin(anchor, cursor), to = qMax(anchor, cursor);
            // From 0 to 12 letters with room for 40, and from 0 to 3 with room for 12.
            const QString pasted = letters(below(capacity / 3));
            QGuiApplication::clipboard()->setText(pasted);
            box.paste();
            did = QStringLiteral("paste %1 over %2..%3").arg(pasted).arg(from).arg(to);
            // An empty clipboard pasted over a selection deletes it.
            if ((!pasted.isEmpty() || from < to) && fits(to - from, pasted.size()))
                record(from, to, pasted, false);
        } else if (op < 70) {
            select();
            const qsizetype from = qMin(anchor, cursor), to = qMax(anchor, cursor);
            box.deleteSelection();
            did = QStringLiteral("delete %1..%2").arg(from).arg(to);
            if (from < to)
                record(from, to, QString(), false);
        } else if (op < 80) {
            const QString tail = letters(below(capacity / 4) + 1);
            did = QStringLiteral("append ") + tail;
            bool failed = false;
            try {
                box.append(tail);
            } catch (const die::Failure &) {
                failed = true;
            }
            QCOMPARE(failed, !fits(0, tail.size()));
            if (!failed)
                text += tail;
        } else if (op < 82) {
            did = QStringLiteral("set text");
            text = letters(below(capacity / 2));
            box.setText(text);
            undos.clear();
            redos.clear();
            typing = false;
            // The caret keeps its position as far as the new text reaches: from 15 in a text of 8
            // it goes to 8. The selection is gone.
            anchor = cursor = qMin(cursor, text.size());
        } else if (op < 106) {
            did = QStringLiteral("undo");
            box.undo();
            // Undo swaps the roles: the inserted text goes and the removed text comes back, so its
            // room is computed that way round. One that does not fit leaves both stacks as they
            // are.
            if (!undos.empty() && fits(undos.back().inserted.size(), undos.back().removed.size())) {
                const Edit e = undos.back();
                undos.pop_back();
                text.replace(e.pos, e.inserted.size(), e.removed);
                anchor = cursor = snap(e.pos + e.removed.size());
                redos.push_back(e);
                // Typing right after an Undo starts a new step, even where it follows the last
                // typed text directly.
                typing = false;
            }
        } else {
            did = QStringLiteral("redo");
            box.redo();
            // The mirror of Undo: the removed text goes again, the inserted text returns and the
            // caret ends after it.
            if (!redos.empty() && fits(redos.back().removed.size(), redos.back().inserted.size())) {
                const Edit e = redos.back();
                redos.pop_back();
                text.replace(e.pos, e.removed.size(), e.inserted);
                anchor = cursor = snap(e.pos + e.inserted.size());
                undos.push_back(e);
                typing = false;
            }
        }
        const BoxState expected{text, anchor, cursor, !undos.empty(), !redos.empty()};
        // Printed before the comparison, which leaves the function when it fails and would not
        // name the step.
        if (!(stateOf(box) == expected))
            qWarning("step %d, %s", step, qPrintable(did));
        QCOMPARE(stateOf(box), expected);
    }
}

void TestTextBox::historyIsBounded()
{
    using textbox::EditHistory;
    // Large pastes over the whole text: the history keeps the newest steps
    // that fit in its bound, and no more.
    constexpr qsizetype kPasted = 3'000'000;
    TextBox box;
    const QString a(kPasted, u'a'), b(kPasted, u'b');
    for (int i = 0; i < 30; ++i) {
        QGuiApplication::clipboard()->setText(i % 2 ? b : a);
        // Every paste replaces the whole text, so each step from the second on removes one long
        // text and inserts another.
        box.selectAll();
        box.paste();
    }
    QCOMPARE(box.text(), b);
    int undos = 0;
    for (; box.isUndoAvailable(); ++undos)
        box.undo();
    // A step counts as one pasted length, so the number of steps kept is the bound divided by that
    // length, rounded down.
    QCOMPARE(undos, int(EditHistory::kCapacity / kPasted));
    // The last of the 30 pastes was b and they alternate, so after an odd number of undos the text
    // is a, after an even number b.
    QCOMPARE(box.text(), undos % 2 ? a : b);
    while (box.isRedoAvailable())
        box.redo();
    // The bound must hold for the way back as well: no step may be dropped while redo steps are
    // made from undo steps.
    QCOMPARE(box.text(), b);
}

void TestTextBox::wholeTextUndoable_data()
{
    // Steps as perform() takes them, on a box holding a list of `length`
    // characters; "p:L" pastes a list of `pasted` characters.
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qsizetype>("pasted");
    QTest::addColumn<QStringList>("steps");

    const qsizetype past = textbox::EditHistory::kCapacity + 2; // more than the history holds
    const qsizetype full = TextBox::kCapacity;
    QTest::newRow("select all, Delete") << past << qsizetype(0) << QStringList{"A", "D"};
    QTest::newRow("select all, Delete, a full list") << full << qsizetype(0) << QStringList{"A", "D"};
    QTest::newRow("select all, Backspace") << past << qsizetype(0) << QStringList{"A", "B"};
    QTest::newRow("select all, Cut") << past << qsizetype(0) << QStringList{"A", "x"};
    QTest::newRow("select all, a value typed over a full list") << full << qsizetype(0) << QStringList{"A", "t: 5"};
    QTest::newRow("select all, a short paste over it") << past << qsizetype(0) << QStringList{"A", "p: 3 4"};
    QTest::newRow("a long paste into an empty box") << qsizetype(0) << past << QStringList{"p:L"};
    QTest::newRow("a full list pasted into an empty box") << qsizetype(0) << full << QStringList{"p:L"};
    QTest::newRow("select all, a long paste over a short list") << qsizetype(40) << past << QStringList{"A", "p:L"};
}

// An edit that takes the whole text out of the box or puts a whole text in
// is undone and redone whatever its size, asking nothing: the history is
// handed the text the box lets go, not a copy of it.
void TestTextBox::wholeTextUndoable()
{
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, pasted);
    QFETCH(QStringList, steps);

    const QString list = runOn(int(pasted / 2));
    TextBox box;
    box.setText(runOn(int(length / 2)));
    const QString before = box.text();
    const QChar *storage = before.constData();
    QSignalSpy refused(&box, &TextBox::editRefused);
    const QStringList asked = answering(false, [&] {
        for (const QString &step : std::as_const(steps))
            perform(box, step == u"p:L" ? QStringLiteral("p:") + list : step);
    });
    QCOMPARE(asked, QStringList());
    QCOMPARE(refused.count(), 0);
    const QString after = box.text();
    QVERIFY(after != before);

    QVERIFY(box.isUndoAvailable());
    box.undo();
    QCOMPARE(box.text().size(), before.size());
    QVERIFY(box.text() == before);
    if (length > 0)
        QVERIFY2(box.text().constData() == storage, "the history kept a copy of the text");
    QVERIFY(box.isRedoAvailable());
    box.redo();
    QVERIFY(box.text() == after);
    QCOMPARE(refused.count(), 0);
}

// A list emptied by hand stays undoable while the program appends to the
// box, until what it appends leaves no room to put the list back: then
// its step, which could never be undone again, is let go. Undone after
// appends, it would take out a copy of the list if redone: that redo is
// not kept.
void TestTextBox::wholeTextStepLastsWhileItFits()
{
    const qsizetype length = textbox::EditHistory::kCapacity + 2;
    const QString list = runOn(int(length / 2));
    TextBox box;
    box.setText(list);
    box.selectAll();
    box.deleteSelection();
    const QString rolls = runOn(int((TextBox::kCapacity - length) / 2));
    box.append(rolls);
    QCOMPARE(box.length(), TextBox::kCapacity - length);
    QVERIFY(box.isUndoAvailable());
    box.undo();
    QVERIFY(box.text() == list + rolls);
    QVERIFY(!box.isRedoAvailable());

    box.selectAll();
    box.deleteSelection();
    QVERIFY(box.isUndoAvailable());
    box.append(QStringLiteral(" 6"));
    QVERIFY(!box.isUndoAvailable());
    QVERIFY(!box.isRedoAvailable());
}

void TestTextBox::unkeepableEditAsks_data()
{
    // Steps as perform() takes them on a box holding a list of `length`
    // characters and " abc" typed after it; "p:L" pastes a list of `pasted`
    // characters. The last step is the edit the history cannot keep.
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qsizetype>("pasted");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("confirm");

    const qsizetype past = textbox::EditHistory::kCapacity + 2;
    const QString most = QStringLiteral("s:0,%1").arg(past);
    const struct
    {
        const char *name;
        qsizetype length;
        qsizetype pasted;
        QStringList steps;
    } edits[] = {
        {"most of a list deleted", past + 40, 0, {most, "D"}},
        {"most of a list cut", past + 40, 0, {most, "x"}},
        {"a value typed over most of a list", past + 40, 0, {most, "t:5"}},
        {"an input method's text over most of a list", past + 40, 0, {most, "i:5"}},
        {"a long paste at the end of a list", 40, past, {"p:L"}},
        {"a long paste over a whole list as long", past, past, {"A", "p:L"}},
    };
    for (const auto &edit : edits) {
        for (const bool confirm : {false, true}) {
            QTest::addRow("%s, %s", edit.name, confirm ? "made" : "cancelled")
                << edit.length << edit.pasted << edit.steps << confirm;
        }
    }
}

// An edit too large for the history, that neither empties the box nor
// fills an empty one, is made only once the user has said so: told that
// it cannot be undone and that the history goes with it, the user may
// cancel it, and then nothing changes.
void TestTextBox::unkeepableEditAsks()
{
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, pasted);
    QFETCH(QStringList, steps);
    QFETCH(bool, confirm);

    const QString list = runOn(int(pasted / 2));
    TextBox box;
    box.setText(runOn(int(length / 2)));
    box.setCursorPosition(box.length());
    QTest::keyClicks(&box, QStringLiteral(" abc"));
    const QString edit = steps.takeLast();
    for (const QString &step : std::as_const(steps))
        perform(box, step);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    const BoxState before = stateOf(box);
    QVERIFY(before.undo);

    QSignalSpy refused(&box, &TextBox::editRefused);
    const QStringList asked = answering(confirm, [&] {
        perform(box, edit == u"p:L" ? QStringLiteral("p:") + list : edit);
    });
    QCOMPARE(asked.size(), 1);
    QCOMPARE(refused.count(), 0);
    if (!confirm) {
        QVERIFY(stateOf(box) == before);
        if (!edit.startsWith(u'p'))
            QVERIFY2(QGuiApplication::clipboard()->mimeData() == clipboard, "the clipboard changed");
        return;
    }
    QVERIFY(box.text() != before.text);
    QVERIFY(!box.isUndoAvailable());
    QVERIFY(!box.isRedoAvailable());
}

void TestTextBox::tabMovesFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new TextBox;
    auto *next = new QLineEdit;
    layout->addWidget(box);
    layout->addWidget(next);
    window.show();
    // A widget has the focus only in an active window, so the checks below would fail before that.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->setText(QStringLiteral("ab"));
    // With a second widget in the window, Tab has somewhere to go; the text must not gain a tab
    // character on the way.
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(box->text(), QStringLiteral("ab"));
}

void TestTextBox::wrapRunOnList()
{
    auto box = shownBox();
    const int values = 500;
    box->setText(runOn(values, u'4'));

    // Independently of the box: the first line holds k " 4" pairs, each
    // later one "4" and m-1 more pairs, its leading space left hanging on
    // the line before.
    const QFontMetricsF fm(box->font());
    const qreal width = box->viewport()->width() - 8; // the box's margins
    const qreal pair = fm.horizontalAdvance(QStringLiteral(" 4"));
    const qreal digit = fm.horizontalAdvance(QStringLiteral("4"));
    const int k = int(width / pair);
    const int m = int((width - digit) / pair) + 1;
    const qsizetype expectedLines = 1 + (values - k + m - 1) / m;
    QCOMPARE(box->visualLineCount(), expectedLines);

    const QString text = box->text();
    for (qsizetype i = 0; i < box->visualLineCount(); ++i) {
        const textbox::VisualLine line = box->visualLine(i);
        const QString shown = text.sliced(line.start, line.end - line.start);
        // The space a line is broken at may hang over the edge, so it is left out of the measured
        // width.
        QVERIFY2(fm.horizontalAdvance(withoutTrailingSpaces(shown)) <= box->viewport()->width(),
                 qPrintable(QString::number(i)));
        if (!line.last) {
            QCOMPARE(text[line.next - 1], u' '); // broken between values
            // The next line's first digit would not have fitted, so no line was broken earlier
            // than needed.
            QVERIFY(fm.horizontalAdvance(shown + text.sliced(line.next, 1)) > width);
        }
    }

    // Wider lines, fewer of them; the same text.
    const qsizetype narrowLines = box->visualLineCount();
    box->resize(400, 150);
    // The new wrap may follow the resize by way of the event loop, so the count is polled.
    QTRY_VERIFY(box->visualLineCount() < narrowLines);
    QCOMPARE(box->text(), text);
}

void TestTextBox::wrapHardBreaksAndLongWords()
{
    auto box = shownBox();
    box->setText(QStringLiteral("a\r\nb\nc\rd\r\n"));
    // CR LF, LF and CR each end one line, and the final CR LF opens an empty fifth line, which
    // begins at the end of the text.
    QCOMPARE(box->visualLineCount(), 5);
    // The d stands at 7: CR LF takes two places, the single LF and CR one each.
    QCOMPARE(box->visualLine(3).start, 7);
    QCOMPARE(box->visualLine(4).start, box->length());

    // A word longer than a line breaks anywhere, each line as full as fits.
    const QString word(300, u'm');
    box->setText(word);
    const QFontMetricsF fm(box->font());
    const qreal width = box->viewport()->width() - 8;
    QVERIFY(box->visualLineCount() > 1);
    qsizetype covered = 0;
    for (qsizetype i = 0; i < box->visualLineCount(); ++i) {
        const textbox::VisualLine line = box->visualLine(i);
        // Each line begins where the one before it said the next would, so no letter is skipped or
        // shown twice.
        QCOMPARE(line.start, covered);
        const QString shown = word.sliced(line.start, line.end - line.start);
        QVERIFY(fm.horizontalAdvance(shown) <= width);
        if (!line.last)
            QVERIFY(fm.horizontalAdvance(shown + u'm') > width);
        covered = line.next;
    }
    QCOMPARE(covered, word.size());
}

void TestTextBox::endOfWrappedLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hangsASpace");

    QTest::newRow("broken after a space") << QStringLiteral("alpha beta gamma delta epsilon zeta eta theta") << true;
    QTest::newRow("broken inside a word") << QString(300, u'm') << false;
}

// End on a wrapped line goes before the space the line hangs, as in the
// stock box; a line broken inside a word has none, and End goes past its
// last letter to the break, so that what is typed there follows it.
void TestTextBox::endOfWrappedLine()
{
    QFETCH(QString, text);
    QFETCH(bool, hangsASpace);
    auto box = shownBox();
    box->setFocus();
    box->setText(text);
    QVERIFY(box->visualLineCount() > 1);
    // A copy, because typing below changes the layout it describes.
    const textbox::VisualLine first = box->visualLine(0);
    // Makes sure the row tests what it says before anything depends on it.
    QCOMPARE(text.at(first.end - 1) == u' ', hangsASpace);

    box->setCursorPosition(1);
    QTest::keyClick(box.get(), Qt::Key_End);
    // In the row without a space, this position is also the start of the second line, so the caret
    // has to remember which of the two lines it stands on.
    const qsizetype end = hangsASpace ? first.end - 1 : first.end;
    QCOMPARE(box->cursorPosition(), end);
    QTest::keyClicks(box.get(), QStringLiteral("x"));
    QCOMPARE(box->text(), QString(text).insert(end, u'x'));
}

// Down from the end of a full line onto a line broken inside a word stays
// on that line, though the break after its last letter is the start of the
// line below.
void TestTextBox::downOntoALineBrokenInAWord()
{
    auto box = shownBox();
    box->setFocus();
    box->setText(QString(300, u'm'));
    // Measured from the box itself, so the text below fits its lines whatever width the font gives
    // the letter.
    const qsizetype letters = box->visualLine(0).end; // as many as fill a line
    box->setText(QString(letters, u'm') + u' ' + QString(300, u'm'));
    // The space hangs on the first line, so the second begins just after it and holds as many
    // letters as the first.
    QCOMPARE(box->visualLine(1).start, letters + 1);
    QCOMPARE(box->visualLine(1).end, 2 * letters + 1);

    box->setCursorPosition(0);
    QTest::keyClick(box.get(), Qt::Key_End);
    QCOMPARE(box->cursorPosition(), letters);
    QTest::keyClick(box.get(), Qt::Key_Down);
    // Rows are compared by their y. The position after the second line's last letter is 2 *
    // letters + 1, which also begins the third line; a caret placed there without care would be
    // drawn one row too low.
    QCOMPARE(box->cursorRect(box->cursorPosition()).y(), box->cursorRect(letters + 1).y());
    QTest::keyClick(box.get(), Qt::Key_Down);
    // A second Down has to move on by exactly one line, not skip a row or stay.
    QCOMPARE(box->cursorRect(box->cursorPosition()).y(), box->cursorRect(2 * letters + 1).y());
}

void TestTextBox::incrementalWrapMatchesFullWrap_data()
{
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");
    QTest::addColumn<QString>("inserted");

    // The text is a long run-on list with a few hard lines in it, many
    // chunks of lines long.
    QTest::newRow("append") << qsizetype(-1) << qsizetype(-1) << runOn(300);
    QTest::newRow("type at the start") << qsizetype(0) << qsizetype(0) << "7";
    QTest::newRow("type mid-way") << qsizetype(2001) << qsizetype(2001) << "99";
    QTest::newRow("split a value") << qsizetype(3001) << qsizetype(3001) << " ";
    // In the list, spaces stand at even positions and digits at odd ones, so deleting 3002 joins
    // the digits on both sides of it into one word.
    QTest::newRow("join two values") << qsizetype(3002) << qsizetype(3003) << "";
    // Removes 3000 characters at once, so whole stretches of wrapped lines vanish and the
    // remaining ones have to be joined up.
    QTest::newRow("delete across chunks") << qsizetype(1500) << qsizetype(4500) << "";
    QTest::newRow("insert a line break") << qsizetype(2500) << qsizetype(2500) << "\r\n";
    QTest::newRow("delete a line break") << qsizetype(5000) << qsizetype(5002) << "";
    QTest::newRow("replace with a long word") << qsizetype(100) << qsizetype(140) << QString(400, u'w');
    QTest::newRow("delete everything") << qsizetype(0) << qsizetype(-1) << "";
}

void TestTextBox::incrementalWrapMatchesFullWrap()
{
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);
    QFETCH(QString, inserted);

    QString text = runOn(2500) + QStringLiteral("\r\n") + runOn(1000) + QStringLiteral("\r\n\r\n");
    // Goes in right before the first line break, so two breaks follow each other at 5000 and there
    // is an empty line in the middle of the text.
    text.insert(5000, QStringLiteral("\r\n"));
    auto edited = shownBox();
    edited->setText(text);
    if (from < 0)
        from = text.size();
    if (to < 0)
        to = text.size();

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edited.get());
    QVERIFY(iface && iface->editableTextInterface());
    // The accessibility interface replaces any range in a single edit, without moving the caret
    // there first or sending keys. The same replacement on the plain string gives the expected
    // text.
    iface->editableTextInterface()->replaceText(int(from), int(to), inserted);
    text.replace(from, to - from, inserted);
    QCOMPARE(edited->text(), text);

    auto fresh = shownBox();
    fresh->setText(text);
    // The fresh box has wrapped the edited text from nothing. The edited one has kept lines from
    // before, and a line kept wrongly would show as a different start or end.
    QCOMPARE(layoutOf(*edited), layoutOf(*fresh));
}

void TestTextBox::wrapCompletesWhileIdle()
{
    // Typed at the start of a long list: its lines move by a value, each
    // as long as before, and the scroll bar counts them at once.
    auto box = shownBox();
    box->setText(runOn(50'000));
    box->setFocus();
    box->setCursorPosition(0);
    // Four characters, two values, are put in front of 100,000; the scroll range is then compared
    // with no chance for the event loop to run in between.
    QTest::keyClicks(box.get(), QStringLiteral(" 7 8"));
    auto fresh = shownBox();
    fresh->setText(box->text());
    QScrollBar *bar = box->verticalScrollBar();
    QCOMPARE(bar->maximum(), fresh->verticalScrollBar()->maximum());

    // Many values pasted at the start: a screenful of them is wrapped at
    // once, the scroll bar first counts an estimate of the rest, then,
    // once the event loop has wrapped it, the lines there are.
    QGuiApplication::clipboard()->setText(runOn(100'000));
    box->setCursorPosition(0);
    QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    box->setCursorPosition(0);
    fresh->setText(box->text());
    // Polled, because this macro runs the event loop, which is where the rest of the wrapping is
    // done. The layouts are compared after it, line by line, since equal counts alone would not
    // prove equal breaks.
    QTRY_COMPARE(bar->maximum(), fresh->verticalScrollBar()->maximum());
    QCOMPARE(layoutOf(*box), layoutOf(*fresh));
}

void TestTextBox::directionFollowsEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("inserted");

    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    QTest::newRow("a Latin letter typed before Hebrew") << hebrew + " abc" << 0 << 0 << "x";
    // A digit has no strong direction, so the Hebrew letter after it still decides and the line
    // keeps reading right to left.
    QTest::newRow("a digit typed before Hebrew") << hebrew + " abc" << 0 << 0 << "5";
    // The alef lands between 1 and 2, in front of every Latin letter, and so turns the line right
    // to left.
    QTest::newRow("Hebrew typed before Latin") << "12 abc " + hebrew << 1 << 1 << QStringLiteral("\u05D0");
    QTest::newRow("the first strong letter deleted") << "x" + hebrew + " abc" << 0 << 1 << "";
    // No strong letter is left after this, so the box has to fall back to the same direction a
    // fresh box chooses.
    QTest::newRow("the only strong letter deleted") << "12 x 34" << 3 << 4 << "";
    QTest::newRow("the first strong letter replaced by a digit") << "a " + hebrew << 0 << 1 << "7";
    // The edit comes after the letter that decides, so the direction found before it still holds.
    QTest::newRow("typed after the first strong letter") << hebrew + " abc" << 5 << 5 << "xyz";
}

// Left and Right go the way the caret's line reads, which its first strong
// letter decides: after edits before or at that letter, the same way as in
// a box given the edited text afresh.
void TestTextBox::directionFollowsEdits()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, inserted);

    auto edited = shownBox();
    edited->setText(text);
    edited->setCursorPosition(2);
    QTest::keyClick(edited.get(), Qt::Key_Right); // the line's direction is looked up
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edited.get());
    QVERIFY(iface && iface->editableTextInterface());
    iface->editableTextInterface()->replaceText(from, to, inserted);
    text.replace(from, to - from, inserted);
    QCOMPARE(edited->text(), text);

    auto fresh = shownBox();
    fresh->setText(text);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
        // Each position inside the text is tried with both keys, from a newly placed caret, so a
        // wrong direction at one place is not hidden by an earlier move.
        for (qsizetype at = 1; at < text.size(); ++at) {
            edited->setCursorPosition(at);
            fresh->setCursorPosition(at);
            QTest::keyClick(edited.get(), key);
            QTest::keyClick(fresh.get(), key);
            QCOMPARE(edited->cursorPosition(), fresh->cursorPosition());
        }
    }
}

void TestTextBox::viewStaysOnProgramEdits()
{
    auto box = shownBox();
    box->setText(runOn(2000));
    QScrollBar *bar = box->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 20);
    box->setCursorPosition(30);
    // Set after the caret, so the view is moved on its own and the caret cannot pull it back
    // afterwards.
    bar->setValue(10);

    box->append(runOn(1000));
    QCOMPARE(bar->value(), 10);
    QCOMPARE(box->cursorPosition(), 30);
    box->setText(runOn(1500));
    // The new text is shorter than the old one but still reaches past both the caret and the view,
    // so neither has a reason to move.
    QCOMPARE(bar->value(), 10);
    QCOMPARE(box->cursorPosition(), 30);

    // Typing does bring the caret into view.
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
    // The caret at the end of the text is in view when the bar stands at its maximum.
    QCOMPARE(bar->value(), bar->maximum());
}

void TestTextBox::contextMenu()
{
    auto box = shownBox();
    box->setText(QStringLiteral(" 1 2"));
    box->setSelection(0, 2);
    QAction extra(QStringLiteral("Copy as CSV"));
    box->addContextMenuAction(&extra);

    const QPoint at = box->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    // Goes to the viewport, where a real right click arrives, with both local and global
    // positions.
    QApplication::sendEvent(box->viewport(), &event);
    QMenu *menu = nullptr;
    // The menu is shown as a popup, so it is looked for until it appears. The inner parentheses
    // make the assignment the tested value.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));

    QStringList entries;
    for (QAction *action : menu->actions()) {
        // The part after a tab is the shortcut, which is cut off here. The added action must come
        // last, after the box's own entries.
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    }
    QCOMPARE(entries, (QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete",
                                   "Select All", "Copy as CSV"}));
    QVERIFY(menu->findChild<QAction *>("edit-copy")->isEnabled());
    // The text came from setText(), which leaves nothing to undo, while the selection makes Copy
    // available.
    QVERIFY(!menu->findChild<QAction *>("edit-undo")->isEnabled());

    menu->findChild<QAction *>("edit-delete")->trigger();
    // The menu's Delete removed the selection 0 to 2, which is " 1".
    QCOMPARE(box->text(), QStringLiteral(" 2"));
    menu->close();
}

void TestTextBox::accessibility()
{
    auto box = shownBox();
    box->setAccessibleName(QStringLiteral("List"));
    box->setText(QStringLiteral(" 1\r\n 2"));

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box.get());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("List"));
    QVERIFY(iface->state().editable);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    // Line breaks count as two characters here too, so the offsets an assistive tool uses are the
    // box's own positions.
    QCOMPARE(text->characterCount(), 6);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral(" 1\r\n 2"));
    // The end offset is exclusive: 4 to 6 is the second line's space and digit.
    QCOMPARE(text->text(4, 6), QStringLiteral(" 2"));

    text->setSelection(0, 1, 2);
    QCOMPARE(box->selectedText(), QStringLiteral("1"));
    // Start values that no selection can have, so a call that leaves them alone fails the checks.
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 2);
    // The caret goes to the second offset, the end of the selection.
    QCOMPARE(text->cursorPosition(), 2);

    // An assistive tool edits the text; the offscreen platform has no
    // accessibility bridge, so the change events it would get stay unseen.
    iface->editableTextInterface()->insertText(0, QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("x 1\r\n 2"));
    iface->editableTextInterface()->deleteText(0, 2);
    // Offsets 0 to 2 take out the inserted x and the space after it.
    QCOMPARE(box->text(), QStringLiteral("1\r\n 2"));
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
