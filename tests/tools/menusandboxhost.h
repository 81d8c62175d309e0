#pragma once

#include "client/instrumentsclient.h"
#include "client/interface/IInstruments"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class MenuScreen;
class VirtualFb;

// The menu sandbox's host: a real window of 800 x 480 (landscape) or 480 x 800
// (portrait) that holds the plug-in object as its menu view (slot 1), or, for an
// instrument screen, one of the meter's screen size, 480 x 272 or 272 x 480, that holds
// it as the instrument view (slot 0). It forwards presses, releases and key presses to
// the plug-in's notify as the configurator does (mouse moves are not forwarded) and
// prints on the standard output what a driver waits for:
//   button <x> <y> <caption>   each visible menu button of a finished picture
//   key <x> <y> <label>        then each visible key of an on-screen keyboard
//   element, overlap, icon, cursor   on the layout page (describeLayoutPage)
//   label <x> <y> <text>       with describeLabels, then each visible text label
//   shown <n> <title>          after those lines: picture n is on the screen
//   closed                     the menu has closed; the program then ends
// and, with either, for the input it forwards (a press, a release, a key) and its answer:
//   input <n> <press|release|key>   the nth input, " dropped" for a press that lands
//                                   within the hold-off of the one before, which the
//                                   plug-in rightly drops
//   answered <n>               the plug-in has run every input up to the nth, their
//                              hold-offs are over and its picture has stayed the same
//                              since; also just before "closed"
// While the instrument screen shows, a finished picture is described instead by
//   view <x> <y> <w> <h> <class>   each instrument view, " (focus)" when it has it
//   button <x> <y> <caption>       each visible control-bar button, line breaks as
//                                  blanks, " (pressed)" while held
//   shown <n> <screen>
// There the control bars are permanent, and a press on a view selects it as the
// configurator's raster editor does, so that its actions fill the control bar.
// GUI thread only.
class MenuSandboxHost : public QObject, public IOVHost
{
public:
    MenuSandboxHost(bool portrait, const QString& configRoot, enParentWidgetId role = ParentMenuWidget);
    ~MenuSandboxHost() override;

    // Starts the plug-in in the window and shows it; false when the plug-in refuses.
    bool start(const QString& windowTitle);
    // Opens the page as the menu's first page, behind the lock page while a PIN is set;
    // the host's page from then on.
    void open(MenuScreen* page);
    // Loads the preset of the configuration as the configurator's preset list does; false
    // when it did not load.
    bool loadPreset(const QString& name);
    // Opens the page of the group's instrument as the configurator's instrument editor
    // does: the instrument selected, then the edit menu shown. False when it has none.
    bool openInstrumentEdit(const QString& groupName, const QString& instrumentName);
    // The group's page as the configurator's audio group dialog opens it; false when the
    // preset has no group of that name.
    bool openAudioGroup(const QString& groupName);
    // Instrument view only: the screen of that name as the preset, rebuilt as a preset
    // load rebuilds it.
    void showScreen(const QString& name);
    // The menu's pictures describe its text labels too, for pages that tell their state
    // in text only.
    void describeLabels() { m_labels = true; }
    // Holds up every paint of the window so long, so that a walk can be tried on a
    // machine whose frames come slowly.
    void setFrameDelay(int milliseconds) { m_frameDelayMs = milliseconds; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* GetParentWidgetPtr(enParentWidgetId id) override;
    void ForceInstrumentRefresh(enParentWidgetId id) override;
    QString GetConfigRootPath() override;
    void SetCurrentPresetName(const QString& name, const QString& fullName) override;
    void MenuPageUpdate(enMenuPageUpdateFlags flags) override;
    void SetScreenRotation(bool horizontal) override;
    bool isHorizontalScreen() override;
    QString GetLanguageString() override;
    void ShowBackButton(enParentWidgetId id, bool show) override;
    void SetPresetErrorMessage(const QString& presetFile, const QString& text) override;

private:
    // Lays the meter's screen out for the window (the menu view's own screen format is
    // always landscape) and has the plug-in put its frame buffer into the window; the
    // menu frame is made again so that its theme follows the orientation.
    void setUpScreen();
    // The window takes the size of the screen the plug-in chose for the orientation,
    // and the control bars become permanent.
    void setUpInstrumentScreen();
    // The frame-buffer widget of the running plug-in in the window, unscaled.
    void showFrameBuffer(int width, int height);
    // Selects the view under the window's point, if any, and shows its actions.
    void selectViewAt(const QPoint& point);
    // Reports a forwarded input.
    void reportInput(QEvent::Type type);
    // After a paint: reports a picture that stayed the same over several paints, once,
    // then answers the inputs forwarded until then once the plug-in has settled.
    void reportPicture();
    // Answers the inputs forwarded so far, if any are unanswered.
    void answerInputs();
    // The title and the visible buttons with their centres, one per line; with labels
    // the visible labels too.
    static QString describeMenu(bool labels);
    // The screen's name, its instrument views (and those too small to draw) and its
    // visible control-bar buttons.
    QString describeScreen() const;

    bool m_portrait;
    enParentWidgetId m_role;
    QString m_screenName;
    QString m_configRoot;
    QWidget m_window;
    CInstrumentsClient m_client;
    VirtualFb* m_screen = nullptr;
    QString m_lastPicture;
    QString m_reportedPicture;
    int m_pictures = 0;
    int m_samePaints = 0;
    int m_inputs = 0;
    int m_answered = 0;
    int m_frameDelayMs = 0;
    bool m_menuOpened = false;
    bool m_labels = false;
};
