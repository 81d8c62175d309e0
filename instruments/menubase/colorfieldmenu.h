#pragma once

#include "datamodel/dataattribute.h"
#include "menubase/colorfieldeditor.h"
#include "menubase/colorselectevent.h"
#include "menubase/menubutton.h"

#include <QList>

class BarAttribute;
class BarConfig;
class MenuBar;

// The colour editor of the bars of a bar configuration: each bar has a background,
// a peak-hold, a headroom, an operation-range and a normal colour. The pane's grid
// lists every bar by its channel label, switched on or not, and a "Peakhold = Bar"
// pair switches the current bar's (or, while tracking, every bar's) peak-hold line
// between following its zone (index -1) and its own colour. The edited configuration
// is looked up in its setting at every use.
class ColorFieldMenu : public ColorFieldEditor
{
    QUILLON_COMMAND_BUTTONS(ColorFieldMenu)

public:
    using ColorGetter = ColorSelectEvent::ColorGetter;

    // Nothing is owned.
    ColorFieldMenu(Widget* parent, DataAttribute<BarConfig>* barConfigAttribute, MenuScreen* screen, bool compact);
    ~ColorFieldMenu() override;

    // The first bar's normal colour; null without bars.
    Attribute* getFocusAttribute() override;
    // Every bar has the first bar's five colours.
    bool isAllColorsTracked() override;
    // Writes the current colour kind of the current bar, or of every bar while tracking.
    void onColorChangeEvent(int colorIndex) override;
    // Copies the first bar's five colours into every bar and makes it current.
    void onTrackChannel1On() override;
    void onColorSelect(ColorGetter getter);
    // Bar i becomes current and tracking ends.
    void onColorChannel(int bar);
    void onTrackPeakholdOn();
    void onTrackPeakholdOff();
    // The "Peakhold = Bar" pair and the "Peakhold" button follow the current bar.
    void updatePeakholdTracking();
    // The slider and the large preview follow the current bar and colour kind.
    void updateSlider();

    int getCurrentBar() const { return currentBar; }
    // The channel buttons of the last pane.
    std::shared_ptr<RadioButtonList> getChannelList() const { return entryList; }
    ColorGetter getColorGetter() const { return colorGetter; }
    // Parts of the last pane.
    MenuBar* getPreviewBar() const { return previewBar; }
    MenuButton* getPeakholdColorButton() const { return peakholdColorButton; }
    std::shared_ptr<RadioButtonList> getPeakholdList() const { return peakholdList; }

protected:
    const char* getContext() const override;
    const SharedTexts& getSharedTexts() const override;
    QString getRowTitle() override;
    bool startPane() override;
    void addPreview(Widget* row) override;
    void addColorKindButtons(Widget* column, const std::shared_ptr<RadioButtonList>& list) override;
    int getEntryCount() override;
    bool isEntryShown(int entry) override;
    int getFirstEntry() override;
    QString getEntryLabel(int entry) override;
    void addEntryPreview(Widget* cell, int entry) override;
    MenuButton* addEntryButton(Widget* cell, const QString& text, int entry) override;
    // The "Peakhold = Bar" pair.
    void addMoreRows(Widget* column) override;
    InstrumentColorAttribute* getCurrentColor() override;

private:
    BarConfig* getBarConfig() const;
    QList<BarAttribute*> getBars() const;
    // The current bar, or every bar while tracking.
    QList<BarAttribute*> getEditedBars() const;
    BarAttribute* getCurrentBarAttribute() const;
    MenuButton* addColorSelectButton(Widget* column, const std::shared_ptr<RadioButtonList>& list,
                                     const QString& text, ColorGetter getter);

    DataAttribute<BarConfig>* barConfigAttribute;
    ColorGetter colorGetter;
    int currentBar = 0;
    // Parts of the detail content while the pane is shown.
    MenuBar* previewBar = nullptr;
    MenuButton* peakholdColorButton = nullptr;
    MenuButton* peakholdOnButton = nullptr;
    MenuButton* peakholdOffButton = nullptr;
    std::shared_ptr<RadioButtonList> peakholdList;
};
