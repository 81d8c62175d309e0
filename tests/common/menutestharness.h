#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class Controlbar;
class Instruments;
class MenuFrame;
class Widget;

namespace TestSupport {

class TemporaryWorkFolder;

// Runs the meter's menu as the plug-in's frame loop and the configurator do, for the
// tests of menu controls and pages.
//
// - Screen: a drawing area of 800 x 480 (Landscape) or 480 x 800 (Portrait: a portrait
//   layout on an unrotated screen, as the desktop draws it), with its frame buffers,
//   the application object g_instruments and the menu frame g_menuFrame (whose theme
//   follows the orientation), the menu shown, in the dark or the bright colour scheme.
//   The working folder, and with it the application's folder, is a new temporary work
//   folder; the frame pass saves the settings into its configfs folder. QStandardPaths
//   is in test mode. The scheme sets the "ColorScheme" setting: the menu theme is the
//   same in both, the scheme colours (getQColorSchemeColor) are not. Only one harness may live at a time; it puts back the globals it changed.
// - Frames: step() runs whole frames: Instruments::onVSync, then the menu paint.
//   layOut() lays the menu frame's tree out and asks for a full repaint.
// - Input: real Qt mouse and key events through Instruments::notify, as the
//   configurator forwards them. press() and release() first run frames until the
//   5-frame hold-off of the previous press (release) has passed, so that every one the
//   test makes is queued; they run no frame themselves. sendPress() and sendRelease()
//   forward at once, at whatever frame distance the test steps, so that input the
//   hold-offs drop is dropped as on the meter.
// - Finding: controls by their caption (the text of a Label, LeftLabel, Subtitle or
//   MenuButton, the title line of a slider; later controls add theirs in captionOf), the widgets in the menu frame's tree and
//   the events still queued.
// - Screenshots: the finished frame as the screen shows it, saved as PNG under
//   <build>/test-artifacts/menu/<test function>/; look at them.
//
//     TestSupport::MenuTestHarness menu(TestSupport::MenuTestHarness::Portrait);
//     new Label(menu.frame(), "Volume", Qt::AlignLeft);
//     menu.layOut();
//     menu.step();
//     QVERIFY(menu.tap("Volume"));
//     menu.saveScreenshot();
class MenuTestHarness
{
public:
    enum Orientation {
        Landscape,
        Portrait,
    };
    enum Scheme {
        Dark,
        Bright,
    };

    explicit MenuTestHarness(Orientation orientation = Landscape, Scheme scheme = Dark);
    ~MenuTestHarness();
    MenuTestHarness(const MenuTestHarness&) = delete;
    MenuTestHarness& operator=(const MenuTestHarness&) = delete;

    // For data-driven tests: the int columns "orientation" and "scheme" and one row per
    // combination, named as variantName() names it.
    static void addVariantRows();
    // "landscape-dark", "portrait-bright" and so on.
    QString variantName() const;

    Instruments* instruments() const;
    MenuFrame* frame() const;
    Orientation orientation() const { return m_orientation; }
    Scheme scheme() const { return m_scheme; }
    int width() const;
    int height() const;
    // The application's folder: pictures named "../icons/x.png" lie in its sibling.
    QString applicationFolder() const;

    // The control bars of an instruments screen the test built under g_mainWidget, as the
    // screen rebuild hands them to the frame loop. While the menu is hidden, step()
    // paints that screen; the harness deletes g_mainWidget when it goes.
    void setControlbars(Controlbar* mainBar, Controlbar* instrumentBar);

    // Lays out the menu frame's tree and asks for a full repaint at the next frame.
    void layOut();
    void step(int frames = 1);

    void press(int x, int y);
    void release(int x, int y);
    void sendPress(int x, int y);
    void sendRelease(int x, int y);
    // Press, one frame, release, one frame.
    void tap(int x, int y);
    // Taps the centre of the first visible control with that caption; false when there
    // is none.
    bool tap(const QString& caption);
    // Presses the centre of that control and keeps it held; false when there is none.
    bool press(const QString& caption);
    // Queues a key press and its release; the next frame runs them.
    void key(int qtKey);

    // The text a control shows as its caption; empty for other widgets.
    static QString captionOf(Widget* widget);
    // The first visible widget of the menu frame's tree, in painting order, with that
    // caption; null when there is none.
    Widget* find(const QString& caption) const;
    static QPoint centreOf(Widget* widget);

    // Widgets in the menu frame's tree, the frame included.
    int widgetCount() const;
    // Events waiting in the event, delayed and input queues.
    int queuedEventCount() const;
    // Events waiting in the delayed queue only: they move into the event queue at the
    // end of the next frame.
    int delayedEventCount() const;
    // Timers registered with the frame loop.
    int timerCount() const;

    // The shown page as text, one line each: the title; "tabs: " and the local
    // toolbar's visible tabs; the main column's rows; "buttons: " and the frame's visible
    // main buttons. A row of cells lists them separated by " | "; a field button reads
    // "label = value", a labelled row "label = button" (only "label" when the button has
    // no text, such as a colour); "(empty)" is an empty cell,
    // "# text" a subtitle and "#" a heading without text. A selected button shows in
    // brackets, a disabled one is followed by " (disabled)", a line break in a caption
    // reads "\n". Every line ends with a line break.
    static QString pageText();
    // The shown page's detail column as text in the same notation: "# " and the
    // detail subtitle when it has text, then its rows; a panel of button rows
    // (ButtonGroup) gives a line per row.
    static QString detailText();

    // What is wrong with the layout of the visible widgets under root (the menu frame
    // when null), one line each: two buttons that overlap, a button whose caption does
    // not fit and would be shortened with "...". Empty when nothing is. From the
    // widgets' geometry only, so any page or screen can be checked after its layout.
    static QStringList layoutFaults(Widget* root = nullptr);

    // The last finished frame, as the screen shows it.
    QImage screen() const;
    // Holds screen() against the committed picture <folder>/<test function>/<name->variant.png
    // as TestSupport::goldenMismatch does, the screen kept as saveScreenshot keeps it; empty
    // when it matches, else what differs.
    QString compareWithGolden(const QString& folder, const QString& name = QString()) const;
    // Saves screen() as <build>/test-artifacts/menu/<test function>/<name->variant.png
    // and returns the path; empty when it could not be written.
    QString saveScreenshot(const QString& name = QString()) const;
    // Saves the shown page's picture under the name, then answers what is wrong with it:
    // its layout faults, and its differences from the golden under tests/data/menu/golden;
    // empty when the picture is clean.
    QString checkPicture(const QString& name = QString()) const;

private:
    struct Saved;

    // <test function>/<name->variant.png, the screen's file under a folder of pictures.
    QString pictureFile(const QString& name) const;

    Orientation m_orientation;
    Scheme m_scheme;
    std::unique_ptr<Saved> m_saved;
    std::unique_ptr<TemporaryWorkFolder> m_folder;
};

} // namespace TestSupport
