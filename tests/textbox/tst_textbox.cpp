// The scalable text box: its text and capacity, editing by keys, mouse and
// clipboard, the wrap at its width, the view across program edits, the
// context menu and what accessibility tools see.

#include "failure.h"
#include "textbox.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using die::TextBox;

namespace {

// A box of a fixed size and font, shown, so its layout is settled.
std::unique_ptr<TextBox> shownBox(QSize size = QSize(200, 150))
{
    auto box = std::make_unique<TextBox>();
    QFont font = box->font();
    font.setPixelSize(13);
    box->setFont(font);
    box->resize(size);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        qWarning("box not exposed");
    return box;
}

QString runOn(int values, char16_t digit = 0)
{
    QString text;
    for (int i = 0; i < values; ++i) {
        text += u' ';
        text += digit ? QChar(digit) : QChar(u'1' + (i * 7 + i / 3) % 6);
    }
    return text;
}

QList<QPair<qsizetype, qsizetype>> layoutOf(const TextBox &box)
{
    QList<QPair<qsizetype, qsizetype>> lines;
    for (qsizetype i = 0; i < box.visualLineCount(); ++i) {
        const die::VisualLine line = box.visualLine(i);
        lines.append({line.start, line.end});
    }
    return lines;
}

QString withoutTrailingSpaces(QString s)
{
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
    void mouseSelection();
    void undoRedo();
    void tabMovesFocus();
    void wrapRunOnList();
    void wrapHardBreaksAndLongWords();
    void incrementalWrapMatchesFullWrap_data();
    void incrementalWrapMatchesFullWrap();
    void viewStaysOnProgramEdits();
    void contextMenu();
    void accessibility();
};

void TestTextBox::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("run-on list") << runOn(50);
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
    QCOMPARE(box.length(), 8);
    QCOMPARE(changed.count(), 3);
    box.setText(QStringLiteral("new"));
    QCOMPARE(box.text(), QStringLiteral("new"));
    box.clear();
    QCOMPARE(box.text(), QString());
    QCOMPARE(box.length(), 0);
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
    box.setText(QString(before, u'5'));
    QSignalSpy changed(&box, &TextBox::textChanged);
    const QString extra(added, u'6');
    bool failed = false;
    try {
        if (useAppend)
            box.append(extra);
        else
            box.setText(extra);
    } catch (const die::Failure &failure) {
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
    QTest::newRow("in the middle") << " 1 2" << qsizetype(2) << qsizetype(2) << "xy" << 0
                                   << " 1xy 2" << qsizetype(4);
    QTest::newRow("over a selection") << " 1 2 3" << qsizetype(1) << qsizetype(4) << "9" << 0
                                      << " 9 3" << qsizetype(2);
    QTest::newRow("backspace") << "abc" << qsizetype(2) << qsizetype(2) << "" << int(Qt::Key_Backspace)
                               << "ac" << qsizetype(1);
    QTest::newRow("delete") << "abc" << qsizetype(1) << qsizetype(1) << "" << int(Qt::Key_Delete)
                            << "ac" << qsizetype(1);
    QTest::newRow("backspace over CR LF") << "a\r\nb" << qsizetype(3) << qsizetype(3) << ""
                                          << int(Qt::Key_Backspace) << "ab" << qsizetype(1);
    QTest::newRow("delete before CR LF") << "a\r\nb" << qsizetype(1) << qsizetype(1) << ""
                                         << int(Qt::Key_Delete) << "ab" << qsizetype(1);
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
    box->setSelection(anchor, cursor);
    QSignalSpy changed(box.get(), &TextBox::textChanged);
    QTest::keyClicks(box.get(), typed);
    if (key)
        QTest::keyClick(box.get(), Qt::Key(key));
    QCOMPARE(box->text(), expected);
    QCOMPARE(box->cursorPosition(), expectedCursor);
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
    QTest::newRow("right over CR LF") << qsizetype(2) << int(Qt::Key_Right) << none << qsizetype(4) << "";
    QTest::newRow("left over CR LF") << qsizetype(4) << int(Qt::Key_Left) << none << qsizetype(2) << "";
    QTest::newRow("shift+right selects") << qsizetype(4) << int(Qt::Key_Right) << shift << qsizetype(5) << "c";
    QTest::newRow("shift+left selects") << qsizetype(6) << int(Qt::Key_Left) << shift << qsizetype(5) << "d";
    QTest::newRow("home") << qsizetype(6) << int(Qt::Key_Home) << none << qsizetype(4) << "";
    QTest::newRow("end") << qsizetype(4) << int(Qt::Key_End) << none << qsizetype(9) << "";
    QTest::newRow("shift+end") << qsizetype(5) << int(Qt::Key_End) << shift << qsizetype(9) << "d ef";
    QTest::newRow("ctrl+home") << qsizetype(7) << int(Qt::Key_Home) << ctrl << qsizetype(0) << "";
    QTest::newRow("ctrl+end") << qsizetype(1) << int(Qt::Key_End) << ctrl << qsizetype(12) << "";
    QTest::newRow("ctrl+shift+end") << qsizetype(9) << int(Qt::Key_End) << (ctrl | shift)
                                    << qsizetype(12) << "\r\ng";
    QTest::newRow("down keeps the column") << qsizetype(1) << int(Qt::Key_Down) << none << qsizetype(5) << "";
    QTest::newRow("up to a shorter line") << qsizetype(8) << int(Qt::Key_Up) << none << qsizetype(2) << "";
    QTest::newRow("shift+down") << qsizetype(0) << int(Qt::Key_Down) << shift << qsizetype(4) << "ab\r\n";
    QTest::newRow("ctrl+right to the next word") << qsizetype(4) << int(Qt::Key_Right) << ctrl
                                                 << qsizetype(7) << "";
    QTest::newRow("page down to the last line") << qsizetype(0) << int(Qt::Key_PageDown) << none
                                                << qsizetype(11) << "";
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
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral(" 2\r\n"));
    QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral(" 2\n"));
    QCOMPARE(box->text(), QStringLiteral(" 1 2\r\n 3"));

    // Cut it, paste it back at the end: the clipboard's LF becomes CR LF.
    QTest::keyClick(box.get(), Qt::Key_X, Qt::ControlModifier);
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

void TestTextBox::mouseSelection()
{
    auto box = shownBox();
    box->setText(QStringLiteral("alpha beta gamma"));
    QWidget *viewport = box->viewport();
    const auto pointAt = [&](qsizetype pos) { return box->cursorRect(pos).center(); };

    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointAt(6));
    QCOMPARE(box->cursorPosition(), 6);
    QVERIFY(!box->hasSelection());

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, pointAt(10));
    QCOMPARE(box->selectedText(), QStringLiteral("beta"));

    QTest::mousePress(viewport, Qt::LeftButton, {}, pointAt(0));
    QTest::mouseMove(viewport, pointAt(5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointAt(5));
    QCOMPARE(box->selectedText(), QStringLiteral("alpha"));

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pointAt(13));
    QCOMPARE(box->selectedText(), QStringLiteral("gamma"));
}

void TestTextBox::undoRedo()
{
    auto box = shownBox();
    box->setText(QStringLiteral(" 1"));
    box->setCursorPosition(2);
    QVERIFY(!box->isUndoAvailable());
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
    QVERIFY(!box->isUndoAvailable());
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
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->setText(QStringLiteral("ab"));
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
        const die::VisualLine line = box->visualLine(i);
        const QString shown = text.sliced(line.start, line.end - line.start);
        QVERIFY2(fm.horizontalAdvance(withoutTrailingSpaces(shown)) <= box->viewport()->width(),
                 qPrintable(QString::number(i)));
        if (!line.last) {
            QCOMPARE(text[line.next - 1], u' '); // broken between values
            QVERIFY(fm.horizontalAdvance(shown + text.sliced(line.next, 1)) > width);
        }
    }

    // Wider lines, fewer of them; the same text.
    const qsizetype narrowLines = box->visualLineCount();
    box->resize(400, 150);
    QTRY_VERIFY(box->visualLineCount() < narrowLines);
    QCOMPARE(box->text(), text);
}

void TestTextBox::wrapHardBreaksAndLongWords()
{
    auto box = shownBox();
    box->setText(QStringLiteral("a\r\nb\nc\rd\r\n"));
    QCOMPARE(box->visualLineCount(), 5);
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
        const die::VisualLine line = box->visualLine(i);
        QCOMPARE(line.start, covered);
        const QString shown = word.sliced(line.start, line.end - line.start);
        QVERIFY(fm.horizontalAdvance(shown) <= width);
        if (!line.last)
            QVERIFY(fm.horizontalAdvance(shown + u'm') > width);
        covered = line.next;
    }
    QCOMPARE(covered, word.size());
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
    QTest::newRow("join two values") << qsizetype(3002) << qsizetype(3003) << "";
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
    text.insert(5000, QStringLiteral("\r\n"));
    auto edited = shownBox();
    edited->setText(text);
    if (from < 0)
        from = text.size();
    if (to < 0)
        to = text.size();

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(edited.get());
    QVERIFY(iface && iface->editableTextInterface());
    iface->editableTextInterface()->replaceText(int(from), int(to), inserted);
    text.replace(from, to - from, inserted);
    QCOMPARE(edited->text(), text);

    auto fresh = shownBox();
    fresh->setText(text);
    QCOMPARE(layoutOf(*edited), layoutOf(*fresh));
}

void TestTextBox::viewStaysOnProgramEdits()
{
    auto box = shownBox();
    box->setText(runOn(2000));
    QScrollBar *bar = box->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 20);
    box->setCursorPosition(30);
    bar->setValue(10);

    box->append(runOn(1000));
    QCOMPARE(bar->value(), 10);
    QCOMPARE(box->cursorPosition(), 30);
    box->setText(runOn(1500));
    QCOMPARE(bar->value(), 10);
    QCOMPARE(box->cursorPosition(), 30);

    // Typing does bring the caret into view.
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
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
    QApplication::sendEvent(box->viewport(), &event);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));

    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    }
    QCOMPARE(entries, (QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete",
                                   "Select All", "Copy as CSV"}));
    QVERIFY(menu->findChild<QAction *>("edit-copy")->isEnabled());
    QVERIFY(!menu->findChild<QAction *>("edit-undo")->isEnabled());

    menu->findChild<QAction *>("edit-delete")->trigger();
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
    QCOMPARE(text->characterCount(), 6);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral(" 1\r\n 2"));
    QCOMPARE(text->text(4, 6), QStringLiteral(" 2"));

    text->setSelection(0, 1, 2);
    QCOMPARE(box->selectedText(), QStringLiteral("1"));
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 2);
    QCOMPARE(text->cursorPosition(), 2);

    // An assistive tool edits the text; the offscreen platform has no
    // accessibility bridge, so the change events it would get stay unseen.
    iface->editableTextInterface()->insertText(0, QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("x 1\r\n 2"));
    iface->editableTextInterface()->deleteText(0, 2);
    QCOMPARE(box->text(), QStringLiteral("1\r\n 2"));
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
