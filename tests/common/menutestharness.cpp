/*
 * Runs the menu on a virtual framebuffer so that tests can drive it and look at what it shows. The
 * constructor sets the global screen sizes and the colour scheme, then builds the screen, the
 * application object and the menu frame; the destructor takes them down and puts the old values
 * back. Because this state is global, two harnesses must not overlap in time. Input goes straight
 * to the application object, while step() runs the frame passes that follow it. The outcome can be
 * read as text, as a list of layout faults or as a picture compared with a golden.
 */
#include "menutestharness.h"

#include "goldenpicture.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "hardware/hardware.h"
#include "menubase/button.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/label.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/expandingspacer.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/menutoolbar.h"
#include "menubase/menuwindow.h"
#include "menubase/subtitle.h"
#include "menubase/subtitlewithouttext.h"
#include "menubase/valueslidercontent.h"
#include "utility/applicationfolder.h"
#include "view/framebuffer.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <mutex>
#include <vector>

namespace {

// Landscape is 800 wide and 480 high; portrait swaps the two.
constexpr int LongSide = 800;
constexpr int ShortSide = 480;

// Reaches the queues and the menu image set-up of the application object.
class MenuHarnessInstruments : public Instruments
{
public:
    using Instruments::createMenuImage;
    void setControlbars(Controlbar* mainBar, Controlbar* instrumentBar)
    {
        mainControlbar = mainBar;
        instrumentControlbar = instrumentBar;
    }
    int queuedEventCount()
    {
        // One lock spans all three sizes, so the sum belongs to a single moment for any code that
        // takes eventMutex as well.
        std::lock_guard<std::recursive_mutex> locker(eventMutex);
        return int(eventQueue.size() + delayedEventQueue.size() + inputEventQueue.size());
    }
    int delayedEventCount()
    {
        std::lock_guard<std::recursive_mutex> locker(eventMutex);
        return int(delayedEventQueue.size());
    }
    int timerCount()
    {
        std::lock_guard<std::recursive_mutex> locker(eventMutex);
        return int(timers.size());
    }
};

// Null when the settings hold no such attribute; both the constructor and the destructor then
// leave the scheme alone.
Attribute* colorSchemeAttribute()
{
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == QLatin1String("ColorScheme"))
            return attribute;
    }
    return nullptr;
}

// Visits a parent before its children. A visitor that returns false keeps the walk out of that
// widget's children, but the siblings still get their turn, so a visitor that wants to end the
// walk has to go on returning false, as the one in find() does.
void visitTree(Widget* widget, const std::function<bool(Widget*)>& visit)
{
    if (!widget || !visit(widget))
        return;
    for (int i = 0; i < widget->getChildCount(); ++i)
        visitTree(widget->getChild(i), visit);
}

QRect screenRect(Widget* widget)
{
    return QRect(widget->getScreenX0(), widget->getScreenY0(), widget->getWidth(), widget->getHeight());
}

// The caption and where it sits, for the buttons a page is made of.
struct CaptionedButton
{
    Widget* widget;
    QString caption;
    // Whether the whole caption can be drawn in the widget's width without being cut.
    bool fits;
};

// Fills found only when it returns true; other widgets leave it as it was.
bool asCaptionedButton(Widget* widget, CaptionedButton& found)
{
    if (auto* button = dynamic_cast<MenuButton*>(widget)) {
        const QString caption = button->getText();
        // The caption is wrapped first, the font is chosen for the wrapped text, and the text is
        // then elided with that font. If eliding changes nothing, the caption fits.
        const QString wrapped = MenuButton::wrapCaption(caption, widget->getWidth(), widget->getHeight());
        const QFont font = MenuButton::captionFont(wrapped, widget->getWidth());
        found = {widget, caption, MenuButton::elideCaption(wrapped, font, widget->getWidth()) == wrapped};
        return true;
    }
    if (auto* button = dynamic_cast<Button*>(widget)) {
        // The control bar's buttons measure their text as they render it.
        button->init();
        // Two pixels of the width are kept free: on a button 100 wide a text of 98 fits and one of
        // 99 does not.
        found = {widget, button->getText(), button->getMaxTextWidth() <= widget->getWidth() - 2};
        return true;
    }
    return false;
}

// Puts a button on one line, with its state in the marks around it. A selected field button with
// the text "Speed", a line break and "80" becomes "[Speed = 80]", and "[Speed = 80] (disabled)"
// when it is also disabled. Line breaks that remain are written out as a backslash and an n, so
// that a caption cannot split a line of the page text.
QString buttonText(MenuButton* button)
{
    QString text = button->getText();
    const int lineBreak = int(text.indexOf(QLatin1Char('\n')));
    // A field button shows its label above its value.
    if (button->isMenuFocusDeselectable() && lineBreak >= 0)
        text = text.left(lineBreak) + QStringLiteral(" = ") + text.mid(lineBreak + 1);
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    if (button->isSelected())
        text = QLatin1Char('[') + text + QLatin1Char(']');
    if (!button->isEnabled())
        text += QStringLiteral(" (disabled)");
    return text;
}

// Declared ahead because widgetText() and childTexts() call each other, going one level down the
// tree each time.
QStringList childTexts(Widget* widget, bool withEmptyCells);

// One row or cell of the main column; empty for what shows nothing.
QString widgetText(Widget* widget, bool withEmptyCells)
{
    if (!widget->isVisible())
        return QString();
    if (auto* button = dynamic_cast<MenuButton*>(widget))
        return buttonText(button);
    if (auto* subtitle = dynamic_cast<Subtitle*>(widget))
        return QStringLiteral("# ") + subtitle->getText();
    if (dynamic_cast<SubtitleWithoutText*>(widget))
        return QStringLiteral("#");
    if (auto* label = dynamic_cast<Label*>(widget))
        return label->getText();
    // A spacer is named only where its place matters, as between the cells of a row.
    if (dynamic_cast<ExpandingSpacer*>(widget))
        return withEmptyCells ? QStringLiteral("(empty)") : QString();
    // The label's own room is a spacer; a button without text, such as a colour, shows
    // nothing after the label.
    if (auto* leftLabel = dynamic_cast<LeftLabel*>(widget)) {
        const QString value = childTexts(widget, false).join(QStringLiteral(" / "));
        return value.isEmpty() ? leftLabel->getText() : leftLabel->getText() + QStringLiteral(" = ") + value;
    }
    // Any other widget is taken for a row of cells. Its spacers are kept, so a gap in the middle
    // reads "A | (empty) | B" and a cell that moves to another column changes the text.
    return childTexts(widget, true).join(QStringLiteral(" | "));
}

QStringList childTexts(Widget* widget, bool withEmptyCells)
{
    QStringList texts;
    for (int i = 0; i < widget->getChildCount(); ++i) {
        const QString text = widgetText(widget->getChild(i), withEmptyCells);
        // Hidden widgets and those without text are dropped here, so they leave no blank entry
        // between separators.
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QStringList visibleButtonTexts(Widget* toolbar)
{
    QStringList texts;
    // A missing toolbar gives an empty list, as the loop then never starts.
    for (int i = 0; toolbar && i < toolbar->getChildCount(); ++i) {
        if (auto* button = dynamic_cast<MenuButton*>(toolbar->getChild(i)); button && button->isVisible())
            texts << buttonText(button);
    }
    return texts;
}

QMouseEvent mouseButtonEvent(QEvent::Type type, int x, int y)
{
    const QPointF position(x, y);
    // The last button argument is the state after the event: the left button is still down after a
    // press and no button is down after a release.
    return QMouseEvent(type, position, position, Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
}

} // namespace

namespace TestSupport {

// What the harness changed, to put back, and what it owns.
struct MenuTestHarness::Saved
{
    // These initialisers read the globals at the moment Saved is made. The constructor therefore
    // creates it in its initialiser list, before its body changes any of them; made later, it
    // would keep the harness's own values.
    int screenX = g_screen_x_res;
    int screenY = g_screen_y_res;
    int physicalX = g_physical_screen_x_res;
    int physicalY = g_physical_screen_y_res;
    int rotation = g_screen_rotate;
    int virtualRotation = g_virtual_screen_rotate;
    int graphicsWidth = g_graphics_width;
    int graphicsHeight = g_graphics_height;
    // Stays empty when there was no scheme to keep, and the destructor then restores none.
    QString colorScheme;
    std::unique_ptr<VirtualFb> screen;
    std::unique_ptr<MenuHarnessInstruments> instruments;
};

MenuTestHarness::MenuTestHarness(Orientation orientation, Scheme scheme)
    : m_orientation(orientation)
    , m_scheme(scheme)
    , m_saved(std::make_unique<Saved>())
    , m_folder(std::make_unique<TemporaryWorkFolder>())
{
    // The frame pass saves the settings when events have run: into the work folder,
    // and never into the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QDir(m_folder->path()).mkpath(QStringLiteral("configfs"));
    initDefines();
    // The settings outlive a harness, so a later one in the same process finds the attributes in
    // place and does not initialise them again.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    if (Attribute* attribute = colorSchemeAttribute()) {
        m_saved->colorScheme = attribute->getAsString();
        attribute->initByString(scheme == Bright ? QStringLiteral("ColorSchemeBright")
                                                 : QStringLiteral("ColorSchemeDark"));
    }

    const int w = orientation == Portrait ? ShortSide : LongSide;
    const int h = orientation == Portrait ? LongSide : ShortSide;
    // The sizes and rotations are set before the screen, the application object and the frame are
    // made, so that whatever these read from the globals while being built already belongs to the
    // wanted orientation.
    g_screen_rotate = 0;
    g_virtual_screen_rotate = orientation == Portrait ? 1 : 0;
    g_screen_x_res = w;
    g_screen_y_res = h;
    g_graphics_width = w;
    g_graphics_height = h;
    m_saved->screen = std::make_unique<VirtualFb>(nullptr);
    m_saved->screen->setGeometry(0, 0, w, h);
    m_saved->screen->Init();
    g_FrameBuffer.resetAllocation();

    m_saved->instruments = std::make_unique<MenuHarnessInstruments>();
    m_saved->instruments->createMenuImage();
    // A test may put a widget of its own here later. The harness then owns it, since the
    // destructor deletes whatever g_mainWidget holds.
    g_mainWidget = nullptr;
    g_menuFrame = new MenuFrame;
    m_saved->instruments->showNewMenu(true);
    m_saved->instruments->repaintAll();
}

MenuTestHarness::~MenuTestHarness()
{
    // The widgets prune the queues of the application object as they go.
    Widget* root = g_mainWidget;
    // Cleared before the deletion, so that code running meanwhile does not reach a half-destroyed
    // tree through the global.
    g_mainWidget = nullptr;
    // The control bars may be part of the tree deleted next, so the application object has to let
    // go of them first.
    m_saved->instruments->setControlbars(nullptr, nullptr);
    delete root;
    delete g_menuFrame;
    g_menuFrame = nullptr;
    m_saved->instruments.reset();
    m_saved->screen.reset();
    g_screen_x_res = m_saved->screenX;
    g_screen_y_res = m_saved->screenY;
    // The constructor does not assign the physical sizes itself; they are put back too in case
    // setting up the screen changed them.
    g_physical_screen_x_res = m_saved->physicalX;
    g_physical_screen_y_res = m_saved->physicalY;
    g_screen_rotate = m_saved->rotation;
    g_virtual_screen_rotate = m_saved->virtualRotation;
    g_graphics_width = m_saved->graphicsWidth;
    g_graphics_height = m_saved->graphicsHeight;
    if (Attribute* attribute = colorSchemeAttribute(); attribute && !m_saved->colorScheme.isEmpty())
        attribute->initByString(m_saved->colorScheme);
}

// Adds four rows, from "landscape-dark" to "portrait-bright". The enumerators are stored as int,
// so a test fetches them as int and casts them back before it makes its harness.
void MenuTestHarness::addVariantRows()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("scheme");
    for (Orientation orientation : {Landscape, Portrait}) {
        for (Scheme scheme : {Dark, Bright}) {
            const QString name = QStringLiteral("%1-%2").arg(orientation == Portrait ? "portrait" : "landscape",
                                                             scheme == Bright ? "bright" : "dark");
            QTest::newRow(qPrintable(name)) << int(orientation) << int(scheme);
        }
    }
}

// Has the same form as the row names of addVariantRows(). It also ends the file name of each
// picture, so another spelling here would make the tests look for other golden files.
QString MenuTestHarness::variantName() const
{
    return QStringLiteral("%1-%2").arg(m_orientation == Portrait ? "portrait" : "landscape",
                                       m_scheme == Bright ? "bright" : "dark");
}

Instruments* MenuTestHarness::instruments() const
{
    return m_saved->instruments.get();
}

MenuFrame* MenuTestHarness::frame() const
{
    return g_menuFrame;
}

int MenuTestHarness::width() const
{
    return g_graphics_width;
}

int MenuTestHarness::height() const
{
    return g_graphics_height;
}

QString MenuTestHarness::applicationFolder() const
{
    // The leading colons pick the free function; without them the method would call itself without
    // end.
    return ::applicationFolder();
}

void MenuTestHarness::setControlbars(Controlbar* mainBar, Controlbar* instrumentBar)
{
    m_saved->instruments->setControlbars(mainBar, instrumentBar);
}

void MenuTestHarness::layOut()
{
    g_menuFrame->doLayout();
    m_saved->instruments->repaintAll();
}

// Runs whole frame passes in the calling thread. The lock is taken anew for each frame and so is
// free between two of them.
void MenuTestHarness::step(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        const std::lock_guard<std::recursive_mutex> locker(g_sm502Mutex);
        m_saved->instruments->onVSync();
        // Asked after onVSync(), so if the menu opens or closes during that call, the same frame
        // already paints the right side. Only the instruments' branch swaps the framebuffer here.
        if (m_saved->instruments->isMenuVisible()) {
            m_saved->instruments->paintMenu();
            continue;
        }
        m_saved->instruments->paintInstruments();
        g_FrameBuffer.swapFramebuffer();
    }
}

// Runs frames until the press hold-off has counted down to zero, then sends the press. No frame
// follows it, so a caller who wants to see its effect on the screen has to call step().
void MenuTestHarness::press(int x, int y)
{
    while (m_saved->instruments->getMousePressHoldoff() != 0)
        step();
    sendPress(x, y);
}

// Waits like press(), but for the separate hold-off of releases.
void MenuTestHarness::release(int x, int y)
{
    while (m_saved->instruments->getMouseReleaseHoldoff() != 0)
        step();
    sendRelease(x, y);
}

// Sends at once, whatever the hold-off says, which lets a test place an event inside it. The event
// goes directly to notify(), without a receiver and without passing through Qt's event queue.
void MenuTestHarness::sendPress(int x, int y)
{
    QMouseEvent event = mouseButtonEvent(QEvent::MouseButtonPress, x, y);
    m_saved->instruments->notify(nullptr, &event);
}

void MenuTestHarness::sendRelease(int x, int y)
{
    QMouseEvent event = mouseButtonEvent(QEvent::MouseButtonRelease, x, y);
    m_saved->instruments->notify(nullptr, &event);
}

// The press and the release each get a frame of their own, so the pressed state is there for one
// pass before the release ends it.
void MenuTestHarness::tap(int x, int y)
{
    press(x, y);
    step();
    release(x, y);
    step();
}

// Returns false and sends nothing when no visible widget has exactly this caption. The point is
// worked out before any frame runs and the widget is not used after that, so a tap that closes its
// page and deletes the widget does no harm here.
bool MenuTestHarness::tap(const QString& caption)
{
    Widget* control = find(caption);
    if (!control)
        return false;
    const QPoint centre = centreOf(control);
    tap(centre.x(), centre.y());
    return true;
}

// Finds its target as tap() does but leaves the button down; the caller has to send the release by
// its coordinates.
bool MenuTestHarness::press(const QString& caption)
{
    Widget* control = find(caption);
    if (!control)
        return false;
    const QPoint centre = centreOf(control);
    press(centre.x(), centre.y());
    return true;
}

// Both events go out with no frame between them and without waiting for a hold-off; the caller
// steps the frames afterwards.
void MenuTestHarness::key(int qtKey)
{
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    m_saved->instruments->notify(nullptr, &down);
    m_saved->instruments->notify(nullptr, &up);
}

// Gives the text unchanged, line breaks included, so a field button is found by its label, the
// break and its value together. A widget of another kind has an empty caption, and a search for an
// empty one stops at the first visible widget like that.
QString MenuTestHarness::captionOf(Widget* widget)
{
    if (auto* label = dynamic_cast<Label*>(widget))
        return label->getText();
    if (auto* leftLabel = dynamic_cast<LeftLabel*>(widget))
        return leftLabel->getText();
    if (auto* subtitle = dynamic_cast<Subtitle*>(widget))
        return subtitle->getText();
    if (auto* button = dynamic_cast<MenuButton*>(widget))
        return button->getText();
    if (auto* slider = dynamic_cast<ValueSliderContent*>(widget))
        return slider->getTitleLine();
    return QString();
}

Widget* MenuTestHarness::find(const QString& caption) const
{
    Widget* found = nullptr;
    visitTree(g_menuFrame, [&](Widget* widget) {
        // A hidden widget rules out everything below it. After a match each further widget is
        // refused as well, so the first one in tree order is the answer.
        if (found || !widget->isVisible())
            return false;
        if (captionOf(widget) == caption)
            found = widget;
        return !found;
    });
    return found;
}

// Halves are rounded down: a widget at x 10 that is 101 wide has its centre at 60.
QPoint MenuTestHarness::centreOf(Widget* widget)
{
    return QPoint(widget->getScreenX0() + widget->getWidth() / 2, widget->getScreenY0() + widget->getHeight() / 2);
}

// Counts hidden widgets and the menu frame itself as well, unlike find() and layoutFaults(), which
// stop at hidden ones.
int MenuTestHarness::widgetCount() const
{
    int count = 0;
    visitTree(g_menuFrame, [&count](Widget*) {
        ++count;
        return true;
    });
    return count;
}

int MenuTestHarness::queuedEventCount() const
{
    return m_saved->instruments->queuedEventCount();
}

int MenuTestHarness::delayedEventCount() const
{
    return m_saved->instruments->delayedEventCount();
}

int MenuTestHarness::timerCount() const
{
    return m_saved->instruments->timerCount();
}

// Writes the page as lines: the title, the tabs if there are any, the main column from top to
// bottom, and the main toolbar. The last of these is written even when no button is visible.
// Without a menu window the text is empty.
QString MenuTestHarness::pageText()
{
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return QString();
    QStringList lines{g_menuFrame->getMenuWindow()->getTitle()};
    const QStringList tabs = visibleButtonTexts(g_menuFrame->getLocalToolbar());
    if (!tabs.isEmpty())
        lines << QStringLiteral("tabs: ") + tabs.join(QStringLiteral(" | "));
    MenuScreen* page = g_menuFrame->getActiveMenuScreen();
    // The main column holds the main subtitle and the main content.
    Widget* mainContent = page ? page->getMainContent() : nullptr;
    Widget* mainColumn = mainContent ? mainContent->getParent() : nullptr;
    for (int i = 0; mainColumn && i < mainColumn->getChildCount(); ++i) {
        Widget* child = mainColumn->getChild(i);
        if (child == mainContent) {
            // The content is opened up here so that each of its rows gets a line; widgetText()
            // would join them all into one.
            lines << childTexts(mainContent, false);
        } else if (auto* subtitle = dynamic_cast<Subtitle*>(child); subtitle && !subtitle->getText().isEmpty()) {
            lines << widgetText(child, false);
        }
    }
    lines << QStringLiteral("buttons: ") + visibleButtonTexts(g_menuFrame->getMainToolbar()).join(QStringLiteral(" | "));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The counterpart of pageText() for the detail column. It is empty when the page has no detail
// content or when that content shows nothing; there is no lone line break in that case.
QString MenuTestHarness::detailText()
{
    MenuScreen* page = g_menuFrame ? g_menuFrame->getActiveMenuScreen() : nullptr;
    Widget* detail = page ? page->getDetailContent() : nullptr;
    if (!detail)
        return QString();
    QStringList lines;
    // The detail column holds the detail subtitle and the detail content.
    if (auto* subtitle = dynamic_cast<Subtitle*>(detail->getParent()->getChild(0));
        subtitle && !subtitle->getText().isEmpty())
        lines << widgetText(subtitle, false);
    for (int i = 0; i < detail->getChildCount(); ++i) {
        Widget* child = detail->getChild(i);
        // The buttons of a group get a line each instead of being joined like the cells of a row.
        if (dynamic_cast<ButtonGroup*>(child))
            lines << childTexts(child, false);
        else if (const QString text = widgetText(child, false); !text.isEmpty())
            lines << text;
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Gathers the visible buttons below root, or in the whole menu frame when root is null, then
// checks each caption for room and each pair for overlap. An empty list means that neither kind of
// fault was found.
QStringList MenuTestHarness::layoutFaults(Widget* root)
{
    std::vector<CaptionedButton> buttons;
    visitTree(root ? root : g_menuFrame, [&buttons](Widget* widget) {
        if (!widget->isVisible())
            return false;
        CaptionedButton found{};
        // Buttons without an area are left out: they cover nothing, and no caption could fit them.
        if (asCaptionedButton(widget, found) && widget->getWidth() > 0 && widget->getHeight() > 0)
            buttons.push_back(found);
        // The walk goes on below a button, so one captioned button lying inside another is
        // reported as an overlap.
        return true;
    });
    QStringList faults;
    const auto name = [](const CaptionedButton& button) {
        const QRect r = screenRect(button.widget);
        return QStringLiteral("\"%1\" at %2,%3 %4x%5")
            .arg(QString(button.caption).replace(QLatin1Char('\n'), QLatin1Char(' ')))
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i].fits)
            faults << QStringLiteral("caption does not fit: ") + name(buttons[i]);
        // Starting after i compares each pair once and no button with itself: four buttons make
        // six comparisons.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            // Buttons that merely touch do not count: one at x 0 with a width of 100 ends at pixel
            // 99, and its neighbour may begin at 100.
            if (screenRect(buttons[i].widget).intersects(screenRect(buttons[j].widget)))
                faults << QStringLiteral("overlap: ") + name(buttons[i]) + QStringLiteral(" and ") + name(buttons[j]);
        }
    }
    return faults;
}

QImage MenuTestHarness::screen() const
{
    // Without a framebuffer the picture is null; saveScreenshot() then returns an empty path, and
    // the golden comparison reports that there is no picture.
    if (!g_fb3)
        return QImage();
    // The inner image only refers to the framebuffer's memory, at four bytes a pixel, so a row of
    // 800 pixels takes 3200 bytes. The copy gives the result its own pixels; without it later
    // frames would change the picture, and it could not outlast the screen.
    return QImage(reinterpret_cast<const uchar*>(g_fb3), g_physical_screen_x_res, g_physical_screen_y_res,
                  g_physical_screen_x_res * 4, QImage::Format_ARGB32)
        .copy();
}

// Builds the path that goldens and artifacts share below their folders. In a test function
// opensMenu, the name "clock" gives "opensMenu/clock-portrait-dark.png" and no name gives
// "opensMenu/portrait-dark.png". Two pictures of one variant in the same function therefore need
// different names.
QString MenuTestHarness::pictureFile(const QString& name) const
{
    const char* test = QTest::currentTestFunction();
    return QString::fromLatin1(test ? test : "unnamed") + QLatin1Char('/')
           + (name.isEmpty() ? QString() : name + QLatin1Char('-')) + variantName() + ".png";
}

// Returns where the picture was written, or an empty string when the folder or the file could not
// be made. compareWithGolden() keeps its picture at the same path, so the later of the two calls
// overwrites the earlier one's file.
QString MenuTestHarness::saveScreenshot(const QString& name) const
{
    const QString path = TestSupport::buildPath("test-artifacts/menu/") + pictureFile(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !screen().save(path, "PNG"))
        return QString();
    return path;
}

// Both checks run in any case, so one message tells of layout faults and of a differing picture
// together; it is empty when both find nothing.
QString MenuTestHarness::checkPicture(const QString& name) const
{
    QStringList wrong = layoutFaults();
    const QString differs = compareWithGolden(TestSupport::testData("menu/golden"), name);
    if (!differs.isEmpty())
        wrong << differs;
    return wrong.join(QStringLiteral("; "));
}

// The golden and the artifact differ only in their folder, so a picture is paired with its golden
// by test function, name and variant.
QString MenuTestHarness::compareWithGolden(const QString& folder, const QString& name) const
{
    return goldenMismatch(screen(), folder + QLatin1Char('/') + pictureFile(name),
                          TestSupport::buildPath("test-artifacts/menu/") + pictureFile(name));
}

} // namespace TestSupport
