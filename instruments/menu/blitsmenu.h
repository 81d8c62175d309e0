#pragma once

#include "menu/instrumentmenu.h"

#include <QString>
#include <QStringList>

class BlitsInstrument;
class BoolAttribute;
class StringAttribute;

// The line-up tone analyser's settings page: the analyser's panels and tolerances (on a
// digital 5.1 group only), the BLITS generator and the stereo ident generator. Its
// local toolbar loads intro files from the USB stick into the intro folder and deletes
// them from there, after a question. Both intro lists are read once per page and then
// follow the page's own loads and deletes. Every edit acts on the instrument at once;
// the instrument is not owned. GUI thread only.
class BlitsMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(BlitsMenu)

public:
    enum IntroLocation : int {
        IntroLocationInternal = 0,
        IntroLocationUsb = 1,
    };
    // What the intro buttons of the detail pane do.
    enum IntroAction : int {
        IntroActionNone = 0,
        IntroActionLoad = 1,
        IntroActionDelete = 2,
    };
    // Larger files on the stick are not offered.
    static constexpr qint64 MaxIntroBytes = 96054;

    explicit BlitsMenu(BlitsInstrument* instrument);
    ~BlitsMenu() override;

    void show() override;
    // "BLITS".
    QString getTitle() override;
    // "BLITS".
    QString getHelpName() override;

    // Toolbar "Load Intro" and "Delete Intro": the intros of the stick or of the intro
    // folder as buttons in the detail pane.
    void onUpload();
    void onDelete();
    void showAvailableIntros(IntroLocation location);
    // Copies the stick's intro into the intro folder, replacing one of that name only
    // when the whole file is written; the first intro loaded becomes the active one.
    void onUploadIntro(int index);
    // Asks "Delete intro?" above this page.
    void onDeleteIntro(int index);

    QStringList getUsbIntros() const { return usbIntros; }
    QStringList getInternalIntros() const { return internalIntros; }
    IntroAction getPendingIntroAction() const { return pendingIntroAction; }

    // The stick's "*.wav" files of at most MaxIntroBytes whose names stay in a folder.
    static QStringList readUsbIntros();
    // Every "*.wav" entry of the intro folder.
    static QStringList readInternalIntros();

private:
    void addAnalyzerSection();
    void addBlitsGeneratorSection();
    void addStereoGeneratorSection();
    // The intro switch (an empty cell, the switch forced off, without intros) and the
    // intro file choice.
    void addIntroFields(BoolAttribute* enabled, StringAttribute* name);
    void addLevelOffsetRow(NumericAttribute<int>* offset);

    QStringList usbIntros;
    QStringList internalIntros;
    IntroAction pendingIntroAction = IntroActionNone;
    BlitsInstrument* blits;
};
