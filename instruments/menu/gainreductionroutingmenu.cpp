/*
 * Lets the user choose an input source and a label for each bar of the meter. The main column
 * holds two buttons per bar, and pressing one fills the detail column with either the source
 * choice or a keyboard. The source choice works on the bar remembered by onInput(), whereas the
 * keyboard's event carries its own bar. Changes go into the meter first and then onto the button,
 * which is found by its position in barButtons, so the order in which buttons are added matters.
 */
#include "gainreductionroutingmenu.h"

#include "application/debug.h"
#include "instrument/emberclient.h"
#include "instrument/gainreductioninstrument.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/keyboard.h"
#include "menubase/leftlabel.h"
#include "menubase/numberchangeevent.h"
#include "menubase/numberslider.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/subtitle.h"
#include "menubase/textchangeevent.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int BarLabelPercent = 33;
constexpr int NameMaxLength = 8;
constexpr int CategoryBorder = 2;
constexpr int CategoriesPerRow = 2;
// Both ends count, hence the + 1. The code casts 0 to CategoryCount - 1 straight to the enum, so
// the first category must have the value 0.
constexpr int CategoryCount = EmberInputSourceCategoryLast - EmberInputSourceCategoryFirst + 1;

} // namespace

GainReductionRoutingMenu::GainReductionRoutingMenu(GainReductionInstrument* instrument)
    : meter(instrument)
    , barButtons(std::make_shared<RadioButtonList>())
{
    TRACE_FUNCTION();
    // It edits an instrument of the loaded preset.
    setBoundToPreset(true);
}

GainReductionRoutingMenu::~GainReductionRoutingMenu()
{
    TRACE_FUNCTION();
}

QString GainReductionRoutingMenu::getTitle()
{
    return QCoreApplication::translate("GainReductionRoutingMenu", "Gain Reduction Routing");
}

QString GainReductionRoutingMenu::getHelpName()
{
    return QStringLiteral("GainReductionRoutingMenu");
}

void GainReductionRoutingMenu::createMainSubtitle(Widget* parent)
{
    TRACE_FUNCTION();
    auto* header = new Group(parent, new HorizontalLayout(0, 0, 0, 0));
    new Subtitle(header, QCoreApplication::translate("GainReductionRoutingMenu", "Channel"));
    new Subtitle(header, QCoreApplication::translate("GainReductionRoutingMenu", "Input"));
    new Subtitle(header, QCoreApplication::translate("GainReductionRoutingMenu", "Name"));
}

void GainReductionRoutingMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    // A fresh list for each build makes positions start at 0 again and keeps buttons of an earlier
    // build out of it. It is replaced before the test below, so without a main column the list is
    // empty.
    barButtons = std::make_shared<RadioButtonList>();
    if (!mainContent)
        return;
    const int barCount = meter->getBarCount();
    for (int bar = 0; bar < barCount; ++bar)
        addBarRow(bar);
    new ExpandingSpacer(mainContent);
}

void GainReductionRoutingMenu::addBarRow(int bar)
{
    TRACE_FUNCTION();
    // Bars count from 0 in the code and from 1 on the screen.
    auto* row = new LeftLabel(mainContent, QString::number(bar + 1), BarLabelPercent);
    auto* buttons = new Group(row, new HorizontalLayout(0, 0, 0, 0));
    MenuButton* input = addIntButton(buttons, getEmberInputSourceButtonName(meter->getInputRouting(bar)),
                                     &GainReductionRoutingMenu::onInput, bar);
    MenuButton* name = addIntButton(buttons, meter->getLabel(bar), &GainReductionRoutingMenu::onName, bar);
    // Input first, then name: bar 3 gets positions 6 and 7. routeSelectedBar() and onName()
    // compute their button from this order, so a third button per row would have to change both.
    for (MenuButton* button : {input, name}) {
        button->setMenuFocusDeselectable(true);
        barButtons->addButton(button);
    }
}

void GainReductionRoutingMenu::onInput(int bar)
{
    TRACE_FUNCTION();
    // onInputSelect() and onChannel() are given no bar and work on this one, so it has to be set
    // before their controls are made.
    selectedBar = bar;
    setDetailSubtitle(QCoreApplication::translate("GainReductionRoutingMenu", "Selection: Input"));
    if (!detailContent)
        return;
    const int source = meter->getInputRouting(bar);
    Widget* categories = startChoicePane(detailContent, CategoryBorder);
    addCategoryButtons(categories, source);
    new ExpandingSpacer(detailContent);
    // Only a source with channels gets a slider. This branch lays out and repaints the column
    // itself and returns before finishDetailPane().
    if (hasEmberInputSourceChannel(source)) {
        addChannelSlider(source);
        detailContent->doLayout();
        detailContent->repaint();
        return;
    }
    finishDetailPane(detailContent);
}

void GainReductionRoutingMenu::addCategoryButtons(Widget* parent, int source)
{
    TRACE_FUNCTION();
    // The buttons keep the list alive.
    auto list = std::make_shared<RadioButtonList>();
    Group* row = nullptr;
    for (int category = 0; category < CategoryCount; ++category) {
        if (category % CategoriesPerRow == 0)
            row = new Group(parent, new HorizontalLayout(0, 0, 0, 0));
        const auto ember = EmberInputSourceCategory(category);
        MenuButton* button = addIntButton(row, getEmberInputCategroyName(ember),
                                          &GainReductionRoutingMenu::onInputSelect, category);
        button->setSelected(isEmberInputSourceInCategory(source, ember));
        list->addButton(button);
    }
    // Fills an incomplete last row: seven categories leave a remainder of 1 and get one spacer.
    // Without the test for 0, an even count would get two spacers in a row that is already full.
    for (int rest = CategoryCount % CategoriesPerRow; rest != 0 && rest < CategoriesPerRow; ++rest)
        new ExpandingSpacer(row);
}

void GainReductionRoutingMenu::addChannelSlider(int source)
{
    TRACE_FUNCTION();
    // Hands the slider's value, cut to a whole channel, to the page.
    class ChannelNumberChangeEvent : public NumberChangeEvent
    {
    public:
        explicit ChannelNumberChangeEvent(GainReductionRoutingMenu* page)
            : page(page)
        {
        }
        void process() override
        {
            // The off state is minus infinity, which is no channel.
            if (std::isfinite(number))
                page->onChannel(saturatedTruncation(number));
        }

    private:
        GainReductionRoutingMenu* page;
    };

    // The range of the slider depends on the category of the source, so a change of category needs
    // a new slider; onInputSelect() gets one by calling onInput() again.
    const float channel = float(getEmberInputSourceChannel(source));
    const int maxChannel = getEmberInputSourceMaxChannel(getEmberInputSourceCategory(source));
    NumberSlider* slider = NumberSlider::create(detailContent, QStringLiteral("Channel"), channel, 1.0f,
                                                float(maxChannel), channel, 1.0f, maxChannel, QString(), true, false);
    slider->setWholeNumbers();
    slider->setValue(channel);
    // Attached after the starting value is set, so that setting it cannot come back through
    // onChannel() as a routing change.
    slider->setNumberChangeEvent(new ChannelNumberChangeEvent(this));
}

bool GainReductionRoutingMenu::hasSelectedBar() const
{
    // Rejects the initial -1, and also a remembered bar that the meter no longer has: bar 5 fails
    // once there are only four bars.
    return selectedBar >= 0 && selectedBar < meter->getBarCount();
}

void GainReductionRoutingMenu::routeSelectedBar(int source)
{
    TRACE_FUNCTION();
    meter->setInputRouting(selectedBar, source);
    // The meter is already routed at this point, so a missing button costs only the new text.
    if (MenuButton* input = barButtons->getButton(2 * selectedBar))
        input->setText(getEmberInputSourceButtonName(source));
}

void GainReductionRoutingMenu::onInputSelect(int category)
{
    TRACE_FUNCTION();
    if (!hasSelectedBar() || category < 0 || category >= CategoryCount)
        return;
    // A change of category starts at channel 1, since the old channel number may lie beyond the
    // range of the new category.
    routeSelectedBar(getEmberInputSource(EmberInputSourceCategory(category), 1));
    // Builds the detail column again, so that the marked category and the slider, or its absence,
    // match the new source.
    onInput(selectedBar);
}

void GainReductionRoutingMenu::onChannel(int channel)
{
    TRACE_FUNCTION();
    if (!barButtons->getSelectedButton() || !hasSelectedBar())
        return;
    // The category is read back from the meter, so the slider changes the channel only. The detail
    // column is not rebuilt here, which leaves the slider in place while it is being moved.
    const EmberInputSourceCategory category = getEmberInputSourceCategory(meter->getInputRouting(selectedBar));
    routeSelectedBar(getEmberInputSource(category, channel));
}

void GainReductionRoutingMenu::onName(int bar)
{
    TRACE_FUNCTION();
    // Writes the typed label into the meter and onto its name button at every key.
    class NameChangeEvent : public TextChangeEvent
    {
    public:
        NameChangeEvent(MenuButton* nameButton, GainReductionInstrument* meter, int bar)
            : nameButton(nameButton)
            , meter(meter)
            , bar(bar)
        {
        }
        void process() override
        {
            // Cuts the text once more before storing it: "ABCDEFGHIJ" becomes "ABCDEFGH".
            const QString label = text.left(NameMaxLength);
            meter->setLabel(bar, label);
            // The label is already stored, so without a button only the display is skipped.
            if (!nameButton)
                return;
            nameButton->setText(label);
            nameButton->repaint();
        }

    private:
        // A widget of the page's current build; not owned.
        MenuButton* nameButton;
        GainReductionInstrument* meter;
        // Kept in the event because onName() does not change selectedBar, which may still point to
        // another bar.
        int bar;
    };

    setDetailSubtitle(QCoreApplication::translate("GainReductionRoutingMenu", "Name"));
    if (!detailContent)
        return;
    clearDetailPane(detailContent);
    // A longer stored label opens cut to what a typed one may hold.
    auto* keyboard = new Keyboard(detailContent, meter->getLabel(bar).left(NameMaxLength), NameMaxLength,
                                  Keyboard::TypeText);
    // Picks the name button by position, 5 for bar 2. If the list has no such button, the event
    // still stores the label.
    keyboard->setTextChangeEvent(new NameChangeEvent(barButtons->getButton(2 * bar + 1), meter, bar));
    finishDetailPane(detailContent);
}
