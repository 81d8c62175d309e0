#pragma once

#include "menu/instrumentmenu.h"

#include <QList>
#include <QString>

class Attribute;
class BarConfig;
class ProgramMeterInstrument;
class Scale;
class TrackLayout;
class Widget;

// The programme meter's settings page: orientation, arrangement and design, track
// layout, the PPM section in the layout its group's domain and scale call for, the
// loudness section, the numeric display, the spot correlator and the keys. Rows edit
// the meter at once. Building the page corrects the meter first: a scale chosen since
// the last build resets the integration time to the scale's default, and the classic
// design keeps to the split arrangements. The meter is not owned. GUI thread only.
class ProgramMeterMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(ProgramMeterMenu)

public:
    explicit ProgramMeterMenu(ProgramMeterInstrument* instrument);
    ~ProgramMeterMenu() override;

    // "DigitalScale" or "AnalogScale" for the PPM scale, the key for any other setting.
    QString getAttributeHelpName(Attribute* attribute) override;
    void show() override;
    QString getTitle() override;
    // "ProgramMeterMenu".
    QString getHelpName() override;

    void onAdvancedSettings();

    // The compact "Integration Time" cell over the meter's possible integration times,
    // without rebuild; the pages of the meters built on the programme meter share it.
    static void addIntegrationFieldRow(MenuScreen* page, ProgramMeterInstrument* meter);

private:
    static constexpr int CellsPerRow = 3;

    // The corrections made before any row is built.
    void applyScaleChange(BarConfig* ppmConfig, const Scale* scale);
    void applyHeadroomLabel(BarConfig* ppmConfig, const Scale* scale);
    void applyClassicArrangement();

    void addHeadRows();
    void addPpmSection(const Scale* scale);
    // The number cells of the PPM section's third row, three to a row.
    void addPpmNumberRow(const Scale* scale);
    void addLoudnessSection();
    void addTail();

    void addBarStyleFieldRow();
    void addTrackLayoutField(Widget* row, const QList<TrackLayout*>& layouts);
    void addIntegrationFieldRow();
    void addPpmLeadField();
    void addSpotField();
    void addAvancedSettingsButton();
    // A number cell of the current row: step 1 over the setting's range, no rebuild.
    void addNumberCell(NumericAttribute<int>* attribute);
    // The peak-hold choice of the configuration, or an empty cell for the classic design.
    void addPeakholdCell(BarConfig* config);
    // Empty cells until the current row holds three.
    void fillRow(int cells);

    // The smart larger model shows PPM bars and numerics only.
    bool isSmartLargeModel() const;
    bool isClassic() const;

    ProgramMeterInstrument* meter;
    QString rememberedScaleName;
};
