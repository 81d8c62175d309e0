/*
 * Builds a labelled grid of clickable icons once, in the constructor: a vertical group of
 * horizontal rows, with a new row at every fifth instrument. All icons receive the same click
 * event.
 */
#include "instrumenticonlist.h"

#include "application/debug.h"
#include "instrument/buttonsconfig.h"
#include "menubase/clickableinstrumenticon.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/menuframe.h"
#include "menubase/verticallayout.h"
#include "menubase/verticalspacer.h"

namespace {

constexpr int IconsPerRow = 5;
constexpr int LabelPercent = 40;

} // namespace

InstrumentIconList::InstrumentIconList(Widget* parent, const QString& label,
                                       const std::vector<InstrumentBase*>& instruments, const QColor& frameColor,
                                       const std::shared_ptr<IconClickEvent>& clickEvent)
    : LeftLabel(parent, label, LabelPercent)
    , clickEvent(clickEvent)
{
    TRACE_FUNCTION();
    Group* grid = new Group(this, new VerticalLayout(0, 0, 0, 0));
    Group* row = nullptr;
    for (size_t i = 0; i < instruments.size(); ++i) {
        if (i % IconsPerRow == 0)
            row = new Group(grid, new HorizontalLayout(0, 0, 0, 0));
        const bool dashed = dynamic_cast<ButtonsConfig*>(instruments[i]) != nullptr;
        new ClickableInstrumentIcon(instruments[i], frameColor, dashed, clickEvent, row);
    }
    // Filler keeps every row's slots as wide as a full row's.
    if (row) {
        // With 7 instruments the last row holds 2 icons, so i runs over 2, 3 and 4 and adds three
        // spacers; with 10 the remainder is 0 and none is added.
        for (size_t i = instruments.size() % IconsPerRow; i != 0 && i < IconsPerRow; ++i)
            new ExpandingSpacer(row);
    }
    // Without instruments no row exists, so a spacer of one button's height gives the grid its
    // height.
    if (instruments.empty())
        new VerticalSpacer(g_menuFrame ? g_menuFrame->getButtonHeight() : 0, grid);
}

InstrumentIconList::~InstrumentIconList() = default;
