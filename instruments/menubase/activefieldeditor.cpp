/*
 * Builds one settings row and, on demand, the pane of checkboxes behind it. init makes the row
 * button and attaches this object as its event, so a press ends in process, which opens a pane,
 * fills it row by row and lays it out. Subclasses supply the entries and write to them; their
 * handlers finish with rebuildPage. The page's focus links one build to the next: openPane stores
 * it, and the init of a rebuilt editor compares against it.
 */
#include "activefieldeditor.h"

#include "application/debug.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"
#include "menubase/sharedevent.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>

namespace {

constexpr int CellsPerRow = 4;

} // namespace

ActiveFieldEditor::ActiveFieldEditor(Widget* parent, const QString& title, MenuScreen* screen, bool compact)
    : parent(parent)
    , title(title)
    , screen(screen)
    , compact(compact)
{
    TRACE_FUNCTION();
}

ActiveFieldEditor::~ActiveFieldEditor() = default;

// Reaches pure virtual methods, so it has to run after construction and not from the constructor.
// The button is stored before the later steps because showRowText and openPane both write to it.
MenuButton* ActiveFieldEditor::init()
{
    TRACE_FUNCTION();
    if (!parent)
        return nullptr;
    button = LabeledButton::createRowButton(parent, title, QString(), !compact);
    button->addEvent(sharedEvent(this));
    updateButtonText();
    Attribute* focus = getFocusAttribute();
    if (focus && screen && screen->getFocus() == focus)
        process();
    return button;
}

void ActiveFieldEditor::process()
{
    TRACE_FUNCTION();
    // addCell stores checkboxes by index, so the vector gets its full size first; a slot that
    // stays null marks an entry without a checkbox.
    entryButtons.assign(size_t(getEntryCount()), nullptr);
    Widget* pane = openPane();
    if (!pane)
        return;
    addCells(pane);
    finishPane();
}

Widget* ActiveFieldEditor::openPane()
{
    TRACE_FUNCTION();
    // Reset ahead of the early return, so a pane that cannot be opened leaves no pointer to an
    // earlier checkbox.
    allButton = nullptr;
    if (screen)
        screen->setFocus(getFocusAttribute());
    if (button)
        button->setSelected(true);
    Widget* detail = screen ? screen->getDetailContent() : nullptr;
    if (!detail)
        return nullptr;
    clearDetailPane(detail);
    screen->setDetailSubtitle(title);
    auto* pane = new ButtonGroup(detail);
    pane->setLayout(new VerticalLayout(0, 0, 0, 0));
    return pane;
}

// The all-active checkbox runs the subclass's onActiveAll through the virtual call.
void ActiveFieldEditor::addCells(Widget* pane)
{
    TRACE_FUNCTION();
    const int cellCount = getCellCount();
    Widget* row = nullptr;
    for (int cell = 0; cell < cellCount; ++cell) {
        // Cells 0, 4, 8 and so on start a new row; with eight cells, cells 4 to 7 share the second
        // one.
        if (cell % CellsPerRow == 0) {
            row = new Group(pane);
            row->setLayout(new HorizontalLayout(0, 0, 0, 0));
            if (cell != 0) {
                new ExpandingSpacer(row);
            } else if (hasAllButton()) {
                const QString text = QCoreApplication::translate("ActiveFieldMenu", "all\nactive");
                auto event = std::make_shared<CommandEvent<ActiveFieldEditor>>(this, &ActiveFieldEditor::onActiveAll);
                allButton = makeCheckbox(createCommandButton(row, text, event), isAllActive());
            }
        }
        addCell(row, cell);
    }
}

void ActiveFieldEditor::finishPane()
{
    TRACE_FUNCTION();
    Widget* detail = screen ? screen->getDetailContent() : nullptr;
    if (!detail)
        return;
    new ExpandingSpacer(detail);
    detail->doLayout();
    detail->repaint();
}

MenuButton* ActiveFieldEditor::makeCheckbox(MenuButton* button, bool on)
{
    TRACE_FUNCTION();
    button->setCheckbox(true);
    button->setSelected(on);
    return button;
}

void ActiveFieldEditor::addGap(Widget* row)
{
    TRACE_FUNCTION();
    (new MenuButton(row, QString()))->setVisible(false);
}

void ActiveFieldEditor::showRowText(const QStringList& onLabels, const QString& allText, const QString& noneText)
{
    TRACE_FUNCTION();
    if (!button)
        return;
    QString text = onLabels.join(QStringLiteral(", "));
    // All-active is tested first and wins over the joined labels. With "A" and "B" on out of
    // three, a compact row titled "T" reads "T", a line break, then "A, B".
    if (isAllActive())
        text = allText;
    else if (onLabels.isEmpty())
        text = noneText;
    button->setText(compact ? title + QLatin1Char('\n') + text : text);
}

void ActiveFieldEditor::rebuildPage(bool followAll)
{
    TRACE_FUNCTION();
    if (!screen)
        return;
    screen->showThis();
    if (Widget* detail = screen->getDetailContent())
        detail->repaint();
    // Needed after a single entry has changed; when the all-active checkbox was itself pressed, it
    // already holds the state that was written.
    if (followAll && allButton)
        allButton->setSelected(isAllActive());
}
