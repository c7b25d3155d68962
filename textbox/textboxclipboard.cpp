// TextBox: copying to and pasting from the clipboard, and the conversions
// between the box's text and the clipboard's.

#include "textbox.h"

#include "clipboardowner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <chrono>
#include <memory>
#include <new>

namespace textbox {

namespace {

// How long a paste waits for the program that holds the clipboard to
// answer before it is refused: long enough for one that runs, however
// busy, short enough not to be taken for a hang.
constexpr std::chrono::milliseconds kClipboardWait{1000};

// The clipboard's bytes for text: UTF-8 with the platform's line breaks
// (the box holds CR LF), a lone surrogate as U+FFFD, as Qt would write
// them. Written into out when given; returns their count either way.
qsizetype toClipboard(QStringView text, char *out)
{
    qsizetype n = 0;
    const auto put = [&](char32_t byte) {
        if (out)
            out[n] = char(byte);
        ++n;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
#ifndef Q_OS_WIN
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            continue;
#endif
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter;
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | c >> 6);
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | c >> 12);
            put(0x80 | (c >> 6 & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | c >> 18);
            put(0x80 | (c >> 12 & 0x3F));
            put(0x80 | (c >> 6 & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return n;
}

// What the clipboard's text becomes in the box: CR LF for each line break,
// no noncharacters. Measured first, so that a text too long for the box is
// refused before anything is allocated for it.
struct ClipboardText
{
    qsizetype length = 0;
    bool changed = false; // differs from the clipboard's text
};

// Counts without a branch per character: the text may be a hundred
// million characters long, only to be refused.
ClipboardText measureClipboard(QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    qsizetype breaks = 0;  // CRs and LFs
    qsizetype pairs = 0;   // CR LFs, which stay as they are
    qsizetype dropped = 0; // noncharacters
    const auto count = [&](char16_t c, char16_t after) {
        breaks += int(c == u'\r') + int(c == u'\n');
        pairs += int(c == u'\r') & int(after == u'\n');
        dropped += int(c >= 0xFDD0) & (int(c <= 0xFDEF) | int(c >= 0xFFFE));
    };
    for (qsizetype i = 0; i + 1 < n; ++i)
        count(p[i], p[i + 1]);
    if (n > 0)
        count(p[n - 1], u'\0');
    const qsizetype grown = breaks - 2 * pairs; // lone CRs and LFs, each to become CR LF
    return {n + grown - dropped, grown + dropped > 0};
}

// One pass into a string of the measured length.
QString fromClipboard(QStringView text, QString result)
{
    QChar *out = result.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            *out++ = u'\r';
            *out++ = u'\n';
        } else if (c == u'\t' || !c.isNonCharacter()) {
            *out++ = c;
        }
    }
    Q_ASSERT(out == result.constData() + result.size());
    return result;
}

} // namespace

void TextBox::copy()
{
    if (hasSelection())
        copyTo(QClipboard::Clipboard);
}

// The clipboard gets the bytes it hands other programs, made here, where
// running out of memory refuses the copy: left to Qt's X11 clipboard, the
// conversion would run when another program asks, in the event loop, where
// a failure ends the program.
bool TextBox::copyTo(QClipboard::Mode mode)
{
    try {
        const QStringView selected = m_text.view(selectionStart(), selectionEnd());
        QByteArray bytes = m_text.allocateBytes(toClipboard(selected, nullptr));
        toClipboard(selected, bytes.data());
        auto mime = std::make_unique<QMimeData>();
        mime->setData(QStringLiteral("text/plain"), bytes);
        QGuiApplication::clipboard()->setMimeData(mime.release(), mode);
        return true;
    } catch (const std::bad_alloc &) {
        refuse(Refusal::Memory);
        return false;
    }
}

// Asked first, if at all, so that a cut the user calls off leaves the
// clipboard as it was.
void TextBox::cut()
{
    const qsizetype from = selectionStart(), to = selectionEnd();
    if (from == to || !(keepsStep(from, to - from, 0) || agreesToLoseHistory()))
        return;
    if (copyTo(QClipboard::Clipboard))
        userRemove(from, to, true);
}

void TextBox::paste()
{
    // Qt's clipboard would wait for an owner that does not answer for 15 s.
    if (!clipboardOwnerAnswers(QClipboard::Clipboard, kClipboardWait)) {
        refuse(Refusal::Clipboard);
        return;
    }
    try {
        const QString clipboard = QGuiApplication::clipboard()->text();
        const ClipboardText measured = measureClipboard(clipboard);
        if (measured.length == 0 && !hasSelection())
            return;
        if (!fits(selectionEnd() - selectionStart(), measured.length)) {
            refuse(Refusal::Capacity);
            return;
        }
        userInsert(measured.changed ? fromClipboard(clipboard, m_text.allocate(measured.length)) : clipboard,
                   Origin::User);
    } catch (const std::bad_alloc &) {
        // Qt's clipboard or the conversion ran out: the box is untouched.
        refuse(Refusal::Memory);
    }
}

// Asks only what the clipboard holds, without fetching a text that may be
// megabytes long. Of an owner that does not answer nothing can be known:
// Paste stays on offer, and says so when chosen.
bool TextBox::canPaste() const
{
    if (!clipboardOwnerAnswers(QClipboard::Clipboard, kClipboardWait))
        return true;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasText();
}

} // namespace textbox
