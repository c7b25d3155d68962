// Every window stays readable whatever colour scheme the desktop has, and
// looks as it does on a desktop without one. Each scheme of the table is
// set on the application before the window is built, as a desktop's colour
// scheme sets it. Checked in the pixels of grabs: each caption and the
// frame's line against what lies behind them; every colour each text box
// paints (text, selection, selected text, caret, focus frame, disabled
// text) against its background, and each box the same as on the default
// desktop; the lists' scroll bars against a stock text box's in Qt's
// standard light palette. The colours measured are printed with each row.

#include "contrast.h"
#include "programwindows.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The contrast every mark must reach against what lies behind it: large
// text's and a control's own, 3:1.
constexpr double kReadable = 3.0;

struct SchemeRole {
    QPalette::ColorRole role;
    QRgb enabled; // active and inactive
    QRgb disabled;
};

// A desktop's scheme: the roles given, in every colour group.
QPalette desktopScheme(std::initializer_list<SchemeRole> roles)
{
    QPalette scheme = QApplication::style()->standardPalette();
    for (const SchemeRole &r : roles) {
        scheme.setColor(QPalette::Active, r.role, QColor::fromRgba(r.enabled));
        scheme.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.enabled));
        scheme.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return scheme;
}

// qt6ct's "darker".
QPalette darkScheme()
{
    using P = QPalette;
    return desktopScheme({
        {P::WindowText, 0xffffffff, 0xff808080}, {P::Button, 0xff424245, 0xff424245},
        {P::Light, 0xff979797, 0xff979797}, {P::Midlight, 0xff5e5c5b, 0xff5e5c5b},
        {P::Dark, 0xff302f2e, 0xff302f2e}, {P::Mid, 0xff4a4947, 0xff4a4947},
        {P::Text, 0xffffffff, 0xff808080}, {P::BrightText, 0xffffffff, 0xffffffff},
        {P::ButtonText, 0xffffffff, 0xff808080}, {P::Base, 0xff3d3d3d, 0xff3d3d3d},
        {P::Window, 0xff222020, 0xff222020}, {P::Shadow, 0xffe7e4e0, 0xffe7e4e0},
        {P::Highlight, 0xff12608a, 0xff12608a}, {P::HighlightedText, 0xfff9f9f9, 0xff808080},
        {P::Link, 0xff0986d3, 0xff0986d3}, {P::LinkVisited, 0xffa70b06, 0xffa70b06},
        {P::AlternateBase, 0xff5c5b5a, 0xff5c5b5a}, {P::ToolTipBase, 0xff3f3f36, 0xff3f3f36},
        {P::ToolTipText, 0xffffffff, 0xffffffff}, {P::PlaceholderText, 0x80ffffff, 0x80ffffff},
    });
}

// Plasma's Breeze Dark as its platform theme hands it to Qt: white text on
// a light blue selection.
QPalette breezeDarkScheme()
{
    using P = QPalette;
    return desktopScheme({
        {P::WindowText, 0xfffcfcfc, 0xff6e7175}, {P::Button, 0xff292c30, 0xff292c30},
        {P::Light, 0xff40444a, 0xff40444a}, {P::Midlight, 0xff33373c, 0xff33373c},
        {P::Dark, 0xff151719, 0xff151719}, {P::Mid, 0xff1f2226, 0xff1f2226},
        {P::Text, 0xfffcfcfc, 0xff6e7175}, {P::BrightText, 0xffffffff, 0xffffffff},
        {P::ButtonText, 0xfffcfcfc, 0xff6e7175}, {P::Base, 0xff141618, 0xff141618},
        {P::Window, 0xff202326, 0xff202326}, {P::Shadow, 0xff0f1012, 0xff0f1012},
        {P::Highlight, 0xff3daee9, 0xff3daee9}, {P::HighlightedText, 0xffffffff, 0xff6e7175},
        {P::Link, 0xff1d99f3, 0xff1d99f3}, {P::LinkVisited, 0xff9b59b6, 0xff9b59b6},
        {P::AlternateBase, 0xff1d1f22, 0xff1d1f22}, {P::ToolTipBase, 0xff292c30, 0xff292c30},
        {P::ToolTipText, 0xfffcfcfc, 0xfffcfcfc}, {P::PlaceholderText, 0x80fcfcfc, 0x80fcfcfc},
    });
}

// Yellow on black, with a yellow selection under black text, as
// high-contrast schemes have it.
QPalette highContrastScheme()
{
    using P = QPalette;
    return desktopScheme({
        {P::WindowText, 0xffffff00, 0xff00ff00}, {P::Button, 0xff000000, 0xff000000},
        {P::Light, 0xffffffff, 0xffffffff}, {P::Midlight, 0xff808080, 0xff808080},
        {P::Dark, 0xff808080, 0xff808080}, {P::Mid, 0xff808080, 0xff808080},
        {P::Text, 0xffffff00, 0xff00ff00}, {P::BrightText, 0xffffffff, 0xffffffff},
        {P::ButtonText, 0xffffff00, 0xff00ff00}, {P::Base, 0xff000000, 0xff000000},
        {P::Window, 0xff000000, 0xff000000}, {P::Shadow, 0xffffffff, 0xffffffff},
        {P::Highlight, 0xffffff00, 0xff00ff00}, {P::HighlightedText, 0xff000000, 0xff000000},
        {P::Link, 0xff00ffff, 0xff00ffff}, {P::LinkVisited, 0xff00ff00, 0xff00ff00},
        {P::AlternateBase, 0xff000000, 0xff000000}, {P::ToolTipBase, 0xff000000, 0xff000000},
        {P::ToolTipText, 0xffffff00, 0xffffff00}, {P::PlaceholderText, 0x80ffff00, 0x80ffff00},
    });
}

struct Scheme {
    const char *name;
    QPalette palette;
};

// The desktop's own, the default, first, unless left out: the rest are set
// over it.
std::vector<Scheme> schemes(const QPalette &desktop, bool withDefault = true)
{
    std::vector<Scheme> all{{"default", desktop},
                            {"dark", darkScheme()},
                            {"Breeze Dark", breezeDarkScheme()},
                            {"high contrast", highContrastScheme()}};
    if (!withDefault)
        all.erase(all.begin());
    return all;
}

// How many pixels of `image` stand out from its commonest colour, the
// background, as text that can be read does.
int inkPixels(const QImage &image)
{
    const QRgb background = contrast::backgroundOf(image, image.rect());
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += contrast::ratio(image.pixel(x, y) | 0xff000000u, background) >= kReadable;
    return ink;
}

QString colourName(QRgb colour)
{
    return QColor(colour).name();
}

QRect rectIn(const QWidget *window, const QWidget *widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The text boxes: the lists and reports, and the count boxes.
QList<QWidget *> boxesOf(const QWidget *window)
{
    QList<QWidget *> boxes;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (qobject_cast<textbox::TextBox *>(widget) || qobject_cast<QLineEdit *>(widget))
            boxes << widget;
    }
    return boxes;
}

// A list long enough for its scroll bar, or a count.
void fill(QWidget *box)
{
    if (auto *list = qobject_cast<textbox::TextBox *>(box)) {
        QString values;
        for (int i = 0; i < 3000; ++i)
            values += QLatin1Char(' ') + QChar(u'1' + i * 5 % 6);
        list->setText(values);
    } else if (auto *count = qobject_cast<QLineEdit *>(box)) {
        count->setText(QStringLiteral("25"));
    }
}

void placeCaretAtStart(QWidget *box)
{
    if (auto *list = qobject_cast<textbox::TextBox *>(box))
        list->setCursorPosition(0);
    else if (auto *count = qobject_cast<QLineEdit *>(box))
        count->setCursorPosition(0);
}

// All of the box's text selected from its end back to the start, so that
// the caret stays where it stood and only the selection's pixels change.
void selectAllBackwards(QWidget *box)
{
    if (auto *list = qobject_cast<textbox::TextBox *>(box))
        list->setSelection(list->length(), 0);
    else if (auto *count = qobject_cast<QLineEdit *>(box))
        count->setSelection(int(count->text().size()), -int(count->text().size()));
}

// The window of `kind`, built under `scheme`, its boxes filled, shown and
// active.
std::unique_ptr<QWidget> shownWindow(const programwindows::WindowKind &kind, const QPalette &scheme)
{
    QApplication::setPalette(scheme);
    auto window = kind.make();
    for (QWidget *box : boxesOf(window.get()))
        fill(box);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// What a box shows in each state a user can give it, grabbed from its
// window, and where it lies in the grabs.
struct BoxShots {
    QImage plain;    // text in it, the focus elsewhere
    QImage focused;  // the focus in it, the caret at the start
    QImage selected; // the focus in it, all its text selected
    QImage disabled; // disabled, nothing selected
    QRect box;
    QRect content; // inside its frame
};

std::optional<BoxShots> shootBox(QWidget *window, QWidget *box)
{
    BoxShots shots;
    shots.box = rectIn(window, box);
    if (auto *list = qobject_cast<textbox::TextBox *>(box))
        shots.content = rectIn(window, list->viewport());
    else // inside the line edit's frame and the glow of its focus frame
        shots.content = shots.box.adjusted(2, 2, -2, -2);

    auto *sink = window->findChild<QPushButton *>(QStringLiteral("cmdTab"));
    if (!sink)
        return std::nullopt;
    placeCaretAtStart(box);
    sink->setFocus();
    if (box->hasFocus())
        return std::nullopt;
    shots.plain = window->grab().toImage();
    box->setFocus();
    if (!box->hasFocus())
        return std::nullopt;
    shots.focused = window->grab().toImage();
    selectAllBackwards(box);
    shots.selected = window->grab().toImage();
    placeCaretAtStart(box);
    box->setEnabled(false);
    shots.disabled = window->grab().toImage();
    box->setEnabled(true);
    return shots;
}

// The pixels where `after` differs from `before`.
contrast::PixelFilter changedFrom(const QImage &before, const QImage &after)
{
    return [&before, &after](int x, int y) { return before.pixel(x, y) != after.pixel(x, y); };
}

// The one-pixel ring of `rect`'s edge.
contrast::PixelFilter onEdgeOf(const QRect &rect)
{
    return [rect](int x, int y) {
        return x == rect.left() || x == rect.right() || y == rect.top() || y == rect.bottom();
    };
}

// A colour measured against the one behind it.
struct Reading {
    const char *role;
    std::optional<QRgb> colour; // none where the box showed nothing of it
    QRgb behind;
};

// Where `after` first differs from `before`, which `beforeName` shows,
// within `area`, as a message, or an empty text.
QString firstDifference(const QImage &before, const QImage &after, const QRect &area, const QString &beforeName)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                return QStringLiteral("%1 at (%2, %3) where %4 shows %5")
                    .arg(colourName(after.pixel(x, y)))
                    .arg(x - area.left())
                    .arg(y - area.top())
                    .arg(beforeName, colourName(before.pixel(x, y)));
        }
    }
    return {};
}

// A stock text box in Qt's standard light palette, in the same style, whose
// scroll bar has the size, range and position of `box`'s.
std::unique_ptr<QPlainTextEdit> stockBoxLike(const QAbstractScrollArea *box)
{
    auto stock = std::make_unique<QPlainTextEdit>();
    stock->setPalette(QApplication::style()->standardPalette());
    stock->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stock->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stock->resize(box->size());
    stock->show();
    if (!QTest::qWaitForWindowExposed(stock.get()))
        return nullptr;
    const QScrollBar *ours = box->verticalScrollBar();
    QScrollBar *theirs = stock->verticalScrollBar();
    theirs->setRange(ours->minimum(), ours->maximum());
    theirs->setPageStep(ours->pageStep());
    theirs->setSingleStep(ours->singleStep());
    theirs->setValue(ours->value());
    return stock;
}

// The colours of a vertical scroll bar's slider and of the groove below it,
// in the middle of each: both are shaded from side to side.
struct BarColours {
    QRgb groove;
    QRgb slider;
};

BarColours barColours(const QScrollBar *bar, const QImage &image)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QStyle *style = bar->style();
    const QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    groove.setTop(slider.bottom() + 1);
    return {image.pixel(groove.center()) | 0xff000000u, image.pixel(slider.center()) | 0xff000000u};
}

} // namespace

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textStandsOut_data();
    void textStandsOut();
    void frameLineStandsOut_data() { windowRows(true); }
    void frameLineStandsOut();
    void everyRoleIsTheWindowsOwn_data();
    void everyRoleIsTheWindowsOwn();
    void boxesKeepTheirColours_data();
    void boxesKeepTheirColours();
    void boxColoursStandOut_data();
    void boxColoursStandOut();
    void scrollBarsAsStandard_data();
    void scrollBarsAsStandard();
    void cleanup() { QApplication::setPalette(m_desktop); }

private:
    // The window of the row, built under the row's palette and shown.
    std::unique_ptr<QWidget> shownWindowOfRow();
    void windowRows(bool framedOnly);
    void boxRows(bool withDefault);

    const QPalette m_desktop = QApplication::palette();
    // Each box as the default desktop shows it, by window and box.
    QHash<QString, BoxShots> m_onDefault;
};

void TestPalette::initTestCase()
{
    // A steady caret, so that every grab of a focused box shows it.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void TestPalette::textStandsOut_data()
{
    windowRows(false);
}

// A row for each window under each scheme; with framedOnly, for the windows
// with a frame (Frame1) alone: the simulation window has none.
void TestPalette::windowRows(bool framedOnly)
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPalette>("scheme");
    const auto kinds = programwindows::all();
    for (const auto &[schemeName, scheme] : schemes(m_desktop)) {
        for (int i = 0; i < int(kinds.size()); ++i) {
            const auto &kind = kinds[std::size_t(i)];
            if (!framedOnly || kind.make()->findChild<QFrame *>(QStringLiteral("Frame1")))
                QTest::addRow("%s, %s", kind.name, schemeName) << i << scheme;
        }
    }
}

std::unique_ptr<QWidget> TestPalette::shownWindowOfRow()
{
    QFETCH(int, index);
    QFETCH(QPalette, scheme);
    return shownWindow(programwindows::all()[std::size_t(index)], scheme);
}

void TestPalette::textStandsOut()
{
    const auto window = shownWindowOfRow();
    QVERIFY(window);
    const QImage shown = window->grab().toImage();
    int checked = 0;
    QStringList unreadable;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const programwindows::Caption caption = programwindows::captionOf(control);
        if (caption.text.trimmed().isEmpty())
            continue;
        const QRect room = QRect(control->mapTo(window.get(), caption.room.topLeft()), caption.room.size())
                               .intersected(window->rect());
        // The focus sink lies beyond the client area and is never seen.
        if (room.isEmpty())
            continue;
        const int ink = inkPixels(shown.copy(room));
        if (ink < 10)
            unreadable << QStringLiteral("\"%1\" in %2 (%3 pixels stand out)").arg(caption.text, control->objectName()).arg(ink);
        ++checked;
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("unreadable: ") + unreadable.join(QStringLiteral(", "))));
    QVERIFY2(checked >= 4, "too few captions found to check");
}

void TestPalette::frameLineStandsOut()
{
    const auto window = shownWindowOfRow();
    QVERIFY(window);
    const QImage shown = window->grab().toImage();
    const QList<QFrame *> frames = window->findChildren<QFrame *>(QStringLiteral("Frame1"));
    QVERIFY(!frames.isEmpty());
    const QRect frame(frames.first()->mapTo(window.get(), QPoint(0, 0)), frames.first()->size());
    // The line's middle on the left edge against the window just outside it.
    const QPoint line(frame.left(), frame.center().y());
    const QRgb behind = shown.pixel(line - QPoint(2, 0));
    QVERIFY2(contrast::ratio(shown.pixel(line), behind) >= kReadable,
             qPrintable(QStringLiteral("the frame's line is %1 on %2")
                            .arg(QColor(shown.pixel(line)).name(), QColor(behind).name())));
}

void TestPalette::everyRoleIsTheWindowsOwn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPalette>("scheme");
    const auto kinds = programwindows::all();
    for (const auto &[schemeName, scheme] : schemes(m_desktop, false)) {
        for (int i = 0; i < int(kinds.size()); ++i)
            QTest::addRow("%s, %s", kinds[std::size_t(i)].name, schemeName) << i << scheme;
    }
}

// Every colour role of every group, for the window and each of its
// controls, is what it is on the default desktop: no control takes a colour
// of the desktop's, painted today or not.
void TestPalette::everyRoleIsTheWindowsOwn()
{
    QFETCH(int, index);
    QFETCH(QPalette, scheme);
    const programwindows::WindowKind kind = programwindows::all()[std::size_t(index)];
    const auto widgetsOf = [](QWidget *window) { return QList<QWidget *>{window} + window->findChildren<QWidget *>(); };
    // Copied out: a window's palettes follow the application's.
    QList<QPalette> expected;
    {
        const auto onDefault = kind.make();
        for (const QWidget *widget : widgetsOf(onDefault.get()))
            expected << widget->palette();
    }
    QApplication::setPalette(scheme);
    const auto window = kind.make();
    const QList<QWidget *> widgets = widgetsOf(window.get());
    QCOMPARE(widgets.size(), expected.size());

    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QStringList differing;
    for (qsizetype w = 0; w < widgets.size(); ++w) {
        const QPalette shown = widgets[w]->palette(), &wanted = expected[w];
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                if (role == QPalette::NoRole || shown.color(group, role) == wanted.color(group, role))
                    continue;
                differing << QStringLiteral("%1 %2 %3 %4 (the default desktop's %5)")
                                 .arg(widgets[w]->objectName().isEmpty() ? QLatin1String(widgets[w]->metaObject()->className())
                                                                         : widgets[w]->objectName(),
                                      QLatin1String(groups.valueToKey(g)), QLatin1String(roles.valueToKey(r)),
                                      shown.color(group, role).name(QColor::HexArgb),
                                      wanted.color(group, role).name(QColor::HexArgb));
            }
        }
    }
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("%1 colours are the desktop's, first: ").arg(differing.size()) +
                                             differing.mid(0, 6).join(QStringLiteral(", "))));
}

// Every box of Rondelay Adv's two windows under every scheme, or every one
// but the default.
void TestPalette::boxRows(bool withDefault)
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QPalette>("scheme");
    const auto kinds = programwindows::all();
    for (int i = 0; i < int(kinds.size()); ++i) {
        const auto window = kinds[std::size_t(i)].make();
        for (const QWidget *box : boxesOf(window.get())) {
            for (const auto &[schemeName, scheme] : schemes(m_desktop, withDefault)) {
                QTest::addRow("%s %s, %s", kinds[std::size_t(i)].name, qPrintable(box->objectName()), schemeName)
                    << i << box->objectName() << scheme;
            }
        }
    }
}

void TestPalette::boxesKeepTheirColours_data()
{
    boxRows(false);
}

// Each box shows, in each state, exactly what it shows on the default
// desktop: every colour it paints is the window's own, none the desktop's.
void TestPalette::boxesKeepTheirColours()
{
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(QPalette, scheme);
    const programwindows::WindowKind kind = programwindows::all()[std::size_t(index)];
    const QString key = QString::fromLatin1(kind.name) + QLatin1Char(' ') + box;
    if (!m_onDefault.contains(key)) {
        const auto window = shownWindow(kind, m_desktop);
        QVERIFY(window);
        auto *control = window->findChild<QWidget *>(box);
        QVERIFY(control);
        const std::optional<BoxShots> shots = shootBox(window.get(), control);
        QVERIFY2(shots, "the box did not take and give up the focus");
        m_onDefault.insert(key, *shots);
    }
    const BoxShots &expected = m_onDefault[key];

    const auto window = shownWindow(kind, scheme);
    QVERIFY(window);
    auto *control = window->findChild<QWidget *>(box);
    QVERIFY(control);
    const std::optional<BoxShots> shots = shootBox(window.get(), control);
    QVERIFY2(shots, "the box did not take and give up the focus");
    const std::pair<const char *, std::pair<const QImage *, const QImage *>> states[] = {
        {"with text", {&expected.plain, &shots->plain}},
        {"focused", {&expected.focused, &shots->focused}},
        {"all selected", {&expected.selected, &shots->selected}},
        {"disabled", {&expected.disabled, &shots->disabled}},
    };
    QStringList differing;
    for (const auto &[state, images] : states) {
        const QString difference = firstDifference(*images.first, *images.second, shots->box,
                                                   QStringLiteral("the default desktop"));
        if (!difference.isEmpty())
            differing << QStringLiteral("%1: %2").arg(QLatin1String(state), difference);
    }
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("the box differs from the default desktop's: ") +
                                             differing.join(QStringLiteral("; "))));
}

void TestPalette::boxColoursStandOut_data()
{
    boxRows(true);
}

// Each colour a box paints stands out from what lies behind it.
void TestPalette::boxColoursStandOut()
{
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(QPalette, scheme);
    const auto window = shownWindow(programwindows::all()[std::size_t(index)], scheme);
    QVERIFY(window);
    QWidget *control = window->findChild<QWidget *>(box);
    QVERIFY(control);
    const std::optional<BoxShots> shots = shootBox(window.get(), control);
    QVERIFY2(shots, "the box did not take and give up the focus");
    const QRect &content = shots->content;

    const QRgb base = contrast::backgroundOf(shots->plain, content);
    std::vector<Reading> readings;
    readings.push_back({"text", contrast::standingOut(shots->plain, content, base), base});
    // The selection's band is what most of the selected pixels show, the
    // selected text what stands out from it most.
    const auto selectedPixels = changedFrom(shots->focused, shots->selected);
    const std::optional<QRgb> band = contrast::commonest(shots->selected, content, selectedPixels);
    readings.push_back({"selection", band, base});
    if (band) {
        readings.push_back(
            {"selected text", contrast::standingOut(shots->selected, content, *band, selectedPixels), *band});
    }
    readings.push_back({"caret",
                        contrast::standingOut(shots->focused, content, base, changedFrom(shots->plain, shots->focused)),
                        base});
    if (qobject_cast<QLineEdit *>(control)) {
        const QRect around = shots->box.adjusted(-2, -2, 2, 2);
        const QRect &edge = shots->box;
        const QRgb behindBox =
            contrast::commonest(shots->focused, around, [&edge](int x, int y) { return !edge.contains(x, y); })
                .value_or(0);
        readings.push_back({"focus frame", contrast::commonest(shots->focused, edge, onEdgeOf(edge)), behindBox});
    }
    const QRgb disabledBase = contrast::backgroundOf(shots->disabled, content);
    readings.push_back({"disabled text", contrast::standingOut(shots->disabled, content, disabledBase), disabledBase});

    QStringList measured, faint;
    for (const Reading &reading : readings) {
        if (!reading.colour) {
            faint << QStringLiteral("no %1 shown").arg(QLatin1String(reading.role));
            continue;
        }
        const double ratio = contrast::ratio(*reading.colour, reading.behind);
        const QString line = QStringLiteral("%1 %2 on %3 %4:1")
                                 .arg(QLatin1String(reading.role), colourName(*reading.colour),
                                      colourName(reading.behind))
                                 .arg(ratio, 0, 'f', 2);
        measured << line;
        if (ratio < kReadable)
            faint << line;
    }
    qInfo().noquote() << measured.join(QStringLiteral("; "));
    QVERIFY2(faint.isEmpty(), qPrintable(QStringLiteral("too faint: ") + faint.join(QStringLiteral("; "))));
}

void TestPalette::scrollBarsAsStandard_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QPalette>("scheme");
    QTest::addColumn<bool>("enabled");
    const auto kinds = programwindows::all();
    for (int i = 0; i < int(kinds.size()); ++i) {
        const auto window = kinds[std::size_t(i)].make();
        for (const textbox::TextBox *box : window->findChildren<textbox::TextBox *>()) {
            for (const auto &[schemeName, scheme] : schemes(m_desktop)) {
                for (const bool enabled : {true, false}) {
                    QTest::addRow("%s %s, %s%s", kinds[std::size_t(i)].name, qPrintable(box->objectName()),
                                  schemeName, enabled ? "" : ", disabled")
                        << i << box->objectName() << scheme << enabled;
                }
            }
        }
    }
}

// The lists' scroll bars look as a stock text box's does in Qt's standard
// light palette, pixel for pixel, whatever the desktop's scheme.
void TestPalette::scrollBarsAsStandard()
{
    QFETCH(int, index);
    QFETCH(QString, box);
    QFETCH(QPalette, scheme);
    QFETCH(bool, enabled);
    const auto window = shownWindow(programwindows::all()[std::size_t(index)], scheme);
    QVERIFY(window);
    auto *list = window->findChild<textbox::TextBox *>(box);
    QVERIFY(list);
    QVERIFY2(list->verticalScrollBar()->maximum() > 0, "the list is too short for its scroll bar");
    const auto stock = stockBoxLike(list);
    QVERIFY(stock);
    QScrollBar *ours = list->verticalScrollBar();
    QScrollBar *theirs = stock->verticalScrollBar();
    QCOMPARE(theirs->size(), ours->size());
    QCOMPARE(theirs->maximum(), ours->maximum());
    QCOMPARE(theirs->value(), ours->value());
    list->setEnabled(enabled);
    stock->setEnabled(enabled);

    const QImage shown = ours->grab().toImage();
    const QImage standard = theirs->grab().toImage();
    const BarColours colours = barColours(ours, shown), standardColours = barColours(theirs, standard);
    qInfo().noquote() << QStringLiteral("slider %1 on groove %2 %3:1; the stock box's slider %4 on %5 %6:1")
                             .arg(colourName(colours.slider), colourName(colours.groove))
                             .arg(contrast::ratio(colours.slider, colours.groove), 0, 'f', 2)
                             .arg(colourName(standardColours.slider), colourName(standardColours.groove))
                             .arg(contrast::ratio(standardColours.slider, standardColours.groove), 0, 'f', 2);
    const QString difference = firstDifference(standard, shown, shown.rect(), QStringLiteral("the stock box"));
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("the scroll bar is not the stock one: ") + difference));
}

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
