// The raster editor's operations of the plug-in interface: the catalogue of placeable
// instruments, placing, moving and removing them, their frames and the focus.
#include "client/rasterediting.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "client/instrumentsclient.h"
#include "client/presetlocker.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "hardware/hardware.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/instrumentview.h"
#include "utility/writablepath.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPoint>

#include <memory>
#include <vector>

namespace {

// Default pixel size of a button part in its horizontal form; the vertical form swaps it.
constexpr int ButtonPartLongSide = 80;
constexpr int ButtonPartShortSide = 40;
// Frames reach this far beyond the view on every side.
constexpr int FrameMargin = 3;

// The one test for a button part that can be placed: the catalogue and AddInstrument both rely on
// it, so that a part offered by the first is found by the second.
bool hasHiddenButtonPart(Instrument* instrument)
{
    ButtonsConfig* buttons = instrument->getButtonsConfig();
    return buttons && instrument->isButtonEnabled() && !buttons->isVisible();
}

// The type of the view decides, not just the instrument: another kind of view of the same
// instrument is not the button part, even while the buttons are visible.
bool showsButtonPart(InstrumentView* view)
{
    ButtonsConfig* buttons = view->getInstrument()->getButtonsConfig();
    return dynamic_cast<ButtonsView*>(view) && buttons && buttons->isVisible();
}

// Turns a rotatable element into its other form and answers the form's code: 1 for the
// vertical form, 2 for the horizontal one, 0 when the element keeps its form.
int turnRotation(InstrumentBase* element)
{
    // The element itself is changed, so only an even number of calls leaves it as it was. A
    // horizontal element becomes vertical and answers 1; the next call makes it horizontal again
    // and answers 2.
    if (!element->isInstrumentRotatable())
        return 0;
    switch (element->getInstrumentRotation()) {
    case InstrumentRotationHorizontal:
        element->setInstrumentRotation(InstrumentRotationVertical);
        return 1;
    case InstrumentRotationVertical:
        element->setInstrumentRotation(InstrumentRotationHorizontal);
        return 2;
    default:
        return 0;
    }
}

// Counts the catalogue's entries, and writes them when it has records to fill.
class CatalogueWriter
{
public:
    // Null records make a counting pass, which never reaches write; only then may sizes be null as
    // well.
    CatalogueWriter(NSInstruments::InstrumentListItem* records, int capacity,
                    QMap<QString, NSInstruments::InstrumentPositionItem>* sizes)
        : records(records)
        , capacity(capacity)
        , sizes(sizes)
    {
    }

    int count() const { return next; }

    // The entries of one candidate: the instrument itself, or its hidden button part
    // when the instrument is shown; two for a rotatable element, one per form.
    void add(Instrument* candidate)
    {
        // A hidden candidate is always listed as itself. Only a visible one can stand for its
        // button part, since there the instrument is already placed.
        const bool buttonPart = candidate->isVisible() && hasHiddenButtonPart(candidate);
        InstrumentBase* subject = candidate;
        if (buttonPart)
            subject = candidate->getButtonsConfig();
        // Fixed before the loop. The two entries of a rotatable element turn it twice when they
        // are written, which brings a real instrument of the preset back to its own form; the
        // counting pass does not turn it at all.
        const int entries = subject->isInstrumentRotatable() ? 2 : 1;
        for (int i = 0; i < entries; ++i) {
            if (records && next < capacity)
                write(records[next], candidate, subject, buttonPart);
            // Advances even when nothing was written, so count() gives the number of entries found
            // while the capacity test keeps the writes inside the array.
            ++next;
        }
    }

private:
    void write(NSInstruments::InstrumentListItem& record, Instrument* candidate, InstrumentBase* subject,
               bool buttonPart)
    {
        // The turn comes first: the icon and the sizes below are read afterwards and so belong to
        // the form that the code in the record names.
        record.rotation = turnRotation(subject);
        record.internalName = getUniqueInstrumentsName(candidate);
        record.label = candidate->getLabel();
        if (buttonPart) {
            // The indicator is what later tells AddInstrument and RemoveInstrument that the button
            // part is meant and not the instrument of that class.
            record.internalName += NSInstruments::buttonIndicator;
            record.label = QCoreApplication::translate("Instrument", "%1 Buttons").arg(record.label);
        }
        record.iconFileName = subject->getIconFilename();
        record.previewFileName = getPreviewFileNameFromIconName(record.iconFileName);
        record.defaultPixelWidth = subject->getDefaultPixelWidth();
        record.defaultPixelHeight = subject->getDefaultPixelHeight();
        record.minPixelWidth = subject->getMinPixelWidth();
        record.minPixelHeight = subject->getMinPixelHeight();
        if (buttonPart) {
            // A vertical part gets 40 by 80 pixels and a horizontal one 80 by 40. Code 0, a part
            // that cannot be rotated, takes the horizontal size too.
            const bool vertical = record.rotation == 1;
            record.defaultPixelWidth = vertical ? ButtonPartShortSide : ButtonPartLongSide;
            record.defaultPixelHeight = vertical ? ButtonPartLongSide : ButtonPartShortSide;
        }
        // Both forms share one internal name, so the second entry overwrites the first. After two
        // turns that is the form the element started in, and its raster sizes are the ones
        // fillPositionRecord later finds.
        NSInstruments::InstrumentPositionItem& size = (*sizes)[record.internalName];
        size.minRasterWidth = subject->getMinRasterWidth();
        size.minRasterHeight = subject->getMinRasterHeight();
        size.defaultRasterWidth = subject->getDefaultRasterWidth();
        size.defaultRasterHeight = subject->getDefaultRasterHeight();
    }

    NSInstruments::InstrumentListItem* records;
    int capacity;
    QMap<QString, NSInstruments::InstrumentPositionItem>* sizes;
    int next = 0;
};

// The group's offered classes as temporary instruments, then its hidden instruments and
// the instruments whose enabled button part is hidden.
void listGroup(InstrumentGroup* group, CatalogueWriter& writer)
{
    // These instruments are never added to the group. The vector owns them, so they live while
    // they are being listed and are freed on return; a class for which the group creates nothing
    // is skipped.
    std::vector<std::unique_ptr<Instrument>> temporaries;
    for (const QString& className : group->getPossibleInstrumentClassNames()) {
        if (Instrument* instrument = group->createInstrument(className))
            temporaries.emplace_back(instrument);
    }
    for (const std::unique_ptr<Instrument>& instrument : temporaries)
        writer.add(instrument.get());
    for (Instrument* instrument : group->getInstrumentList()) {
        if (!instrument)
            continue;
        if (!instrument->isVisible())
            writer.add(instrument);
        if (hasHiddenButtonPart(instrument))
            writer.add(instrument);
    }
}

// A null name lists every group, any other only the groups whose object name equals it.
void listGroups(const QString* groupName, CatalogueWriter& writer)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group && (!groupName || group->getObjectName() == *groupName))
            listGroup(group, writer);
    }
}

// A place inside the raster; anything else is refused before it reaches a preset.
bool isRasterPlaceInside(int x0, int y0, int width, int height)
{
    // Subtracting the origin from the raster count avoids the sum of origin and size, which could
    // overflow for huge arguments. On a raster 20 wide, x0 = 15 admits a width of 5 but not 6, and
    // x0 = 25 leaves -5, which no positive width satisfies.
    return x0 >= 0 && y0 >= 0 && width > 0 && height > 0 && width <= g_rasterXCount - x0 &&
           height <= g_rasterYCount - y0;
}

// Checks nothing itself; both callers pass the place through isRasterPlaceInside first.
void setRasterPlace(InstrumentBase* element, int x0, int y0, int width, int height)
{
    element->setRasterX0(x0);
    element->setRasterY0(y0);
    element->setRasterWidth(width);
    element->setRasterHeight(height);
}

void repaintInstrumentScreen()
{
    if (g_mainWidget)
        g_mainWidget->repaint();
}

// An instrument that is null or has no group gives an empty name.
QString groupNameOf(Instrument* instrument)
{
    InstrumentGroup* group = instrument ? instrument->getInstrumentGroup() : nullptr;
    return group ? group->getObjectName() : QString();
}

// The first view of the instrument screen with that name in that group.
InstrumentView* findInstrumentView(const QString& internalName, const QString& groupName)
{
    for (int i = 0; g_mainWidget && i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        // Children of other kinds are passed over, as are views without an instrument or group.
        // Callers may therefore use the instrument and its group without testing them again.
        if (!view || !view->getInstrument() || !view->getInstrument()->getInstrumentGroup())
            continue;
        // The view's name carries the button indicator when it shows the button part, so an
        // instrument and its buttons are told apart although they share class and group.
        if (groupNameOf(view->getInstrument()) == groupName && getUniqueInstrumentsName(view) == internalName)
            return view;
    }
    return nullptr;
}

// The button part named in the text, of an instrument that enables its buttons and
// hides the part.
ButtonsConfig* hiddenButtonPartNamedIn(InstrumentGroup* group, const QString& text)
{
    // The text is the class name with the indicator added to it, hence the search for the name
    // inside the text. The first match in list order is taken.
    for (Instrument* instrument : group->getInstrumentList()) {
        if (instrument && hasHiddenButtonPart(instrument) && text.contains(getUniqueInstrumentsName(instrument)))
            return instrument->getButtonsConfig();
    }
    return nullptr;
}

void fillPositionRecord(InstrumentView* view, const QMap<QString, NSInstruments::InstrumentPositionItem>& sizes,
                        NSInstruments::InstrumentPositionItem& record)
{
    const int x = view->getScreenX0();
    const int y = view->getScreenY0();
    // Both corners are converted and the size is taken from their difference, so that the frame
    // follows the stretched screen. Corners at (100, 50) and (300, 150) after conversion give the
    // origin (97, 47) and the size 206 by 106, since the margin counts on both sides.
    const QPoint topLeft = ConvertFromStretchedCoordinates(QPoint(x, y));
    const QPoint bottomRight = ConvertFromStretchedCoordinates(QPoint(x + view->getWidth(), y + view->getHeight()));
    record.pixelX = topLeft.x() - FrameMargin;
    record.pixelY = topLeft.y() - FrameMargin;
    record.pixelWidth = bottomRight.x() - topLeft.x() + 2 * FrameMargin;
    record.pixelHeight = bottomRight.y() - topLeft.y() + 2 * FrameMargin;
    record.focus = view->isFocus();
    // Without an instrument the record ends here, with only its frame and focus filled in.
    Instrument* instrument = view->getInstrument();
    if (!instrument)
        return;
    record.internalName = getUniqueInstrumentsName(view);
    if (InstrumentGroup* group = instrument->getInstrumentGroup()) {
        record.groupName = group->getObjectName();
        const QColor colour = group->getIdentifierColor();
        record.red = colour.red();
        record.green = colour.green();
        record.blue = colour.blue();
        record.alpha = colour.alpha();
    }
    // The map is filled by QueryInstrumentList. For a name not listed so far, the minimum and
    // default sizes in the record stay as they are, and constFind adds no entry to the map.
    const auto size = sizes.constFind(record.internalName);
    if (size != sizes.constEnd()) {
        record.minRasterWidth = size->minRasterWidth;
        record.minRasterHeight = size->minRasterHeight;
        record.defaultRasterWidth = size->defaultRasterWidth;
        record.defaultRasterHeight = size->defaultRasterHeight;
    }
    // Cannot be null, because the instrument was tested above. For a button view it is the button
    // part, which has a raster place of its own.
    InstrumentBase* element = getInstrumentBase(view);
    record.rasterX0 = element->getRasterX0();
    record.rasterY0 = element->getRasterY0();
    record.rasterWidth = element->getRasterWidth();
    record.rasterHeight = element->getRasterHeight();
}

} // namespace

// The class name is enough within a group, which holds one instrument per class. Across groups it
// is not, so lookups take the group's name as well.
QString getUniqueInstrumentsName(Instrument* instrument)
{
    return instrument ? instrument->className() : QString();
}

QString getUniqueInstrumentsName(InstrumentView* view)
{
    if (!view || !view->getInstrument())
        return QString();
    const QString name = getUniqueInstrumentsName(view->getInstrument());
    return showsButtonPart(view) ? name + NSInstruments::buttonIndicator : name;
}

// Gives the object whose raster place the view follows, so that moving a button part leaves its
// instrument where it is. Null only for a missing view or a view without an instrument.
InstrumentBase* getInstrumentBase(InstrumentView* view)
{
    if (!view || !view->getInstrument())
        return nullptr;
    if (showsButtonPart(view))
        return view->getInstrument()->getButtonsConfig();
    return view->getInstrument();
}

// Keeps the icon's file name and puts "preview" below its writable folder: an icon that maps to
// /data/icons/a.png gives /data/icons/preview/a.png.
QString getPreviewFileNameFromIconName(const QString& icon)
{
    if (icon.isEmpty())
        return QString();
    const QFileInfo file(writablePath(icon));
    return file.absolutePath() + QStringLiteral("/preview/") + file.fileName();
}

bool CInstrumentsClient::QueryInstrumentList(NSInstruments::InstrumentListItem** array, int* count,
                                             QString* groupName)
{
    TRACE_FUNCTION();
    if (!array || !count)
        return false;
    // Listing runs the DSP resource test and turns real instruments back and forth.
    const PresetLocker locker;
    // The first pass only counts, the second fills an array of exactly that size. Both must visit
    // the same candidates, which the lock taken above ensures by keeping the groups unchanged
    // between them.
    CatalogueWriter counter(nullptr, 0, nullptr);
    listGroups(groupName, counter);
    *count = counter.count();
    *array = new NSInstruments::InstrumentListItem[size_t(counter.count())];
    CatalogueWriter writer(*array, counter.count(), &sizes);
    listGroups(groupName, writer);
    // An empty catalogue answers false, though the array and the count have been set by then.
    return writer.count() > 0;
}

bool CInstrumentsClient::AddInstrument(const QString& instrument, const QString& groupName, bool horizontal, int x0,
                                       int y0, int width, int height)
{
    TRACE_FUNCTION();
    if (!isRasterPlaceInside(x0, y0, width, height))
        return false;
    const PresetLocker locker;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (!group || group->getObjectName() != groupName)
            continue;
        // Owns a newly created instrument until the group takes it over. An existing button part
        // is reached only through element, because it belongs to its instrument and must not be
        // freed here.
        std::unique_ptr<Instrument> created;
        InstrumentBase* element = nullptr;
        if (instrument.contains(NSInstruments::buttonIndicator)) {
            element = hiddenButtonPartNamedIn(group, instrument);
        } else if (!group->getInstrumentByClassName(instrument)) {
            // A group holds one instrument per class.
            created.reset(group->createInstrument(instrument));
            element = created.get();
        }
        // Nothing to place in this group, so the search goes on with any further group of the same
        // name; when none is left the result is false.
        if (!element)
            continue;
        // The requested form is ignored for an element that cannot be rotated.
        if (element->isInstrumentRotatable())
            element->setInstrumentRotation(horizontal ? InstrumentRotationHorizontal : InstrumentRotationVertical);
        setRasterPlace(element, x0, y0, width, height);
        if (created) {
            // Only a new instrument of an audio group is treated this way, and only when it has
            // buttons and none is enabled yet. Done before the group receives it.
            if (group->isAudio() && created->getButtonsConfig() && !created->isButtonEnabled())
                created->enableAllButtons();
            group->addInstrument(created.release());
        }
        // The pointer stays valid after release, which gives up ownership without destroying the
        // instrument.
        element->setVisible(true);
        repaintInstrumentScreen();
        saveAndReloadBothViews();
        return true;
    }
    return false;
}

bool CInstrumentsClient::UpdateInstrumentSize(const QString& internalName, const QString& groupName, int x0, int y0,
                                              int width, int height)
{
    TRACE_FUNCTION();
    qDebug().noquote() << "CInstrumentsClient::UpdateInstrumentSize: " + internalName + " - " + groupName;
    if (!isRasterPlaceInside(x0, y0, width, height))
        return false;
    const PresetLocker locker;
    InstrumentView* view = findInstrumentView(internalName, groupName);
    if (!view)
        return false;
    // The view was found by its full name, so for a button view this places the button part and
    // otherwise the instrument. The lookup guarantees an instrument, so the element is not null.
    setRasterPlace(getInstrumentBase(view), x0, y0, width, height);
    repaintInstrumentScreen();
    saveAndReloadBothViews();
    return true;
}

bool CInstrumentsClient::RemoveInstrument(const QString& internalName, const QString& groupName)
{
    TRACE_FUNCTION();
    const PresetLocker locker;
    InstrumentView* view = findInstrumentView(internalName, groupName);
    if (!view)
        return false;
    Instrument* instrument = view->getInstrument();
    // A button part is only hidden: it stays with its instrument, and with the buttons still
    // enabled the catalogue offers it again. An instrument without the indicator in its name is
    // really removed.
    if (internalName.contains(NSInstruments::buttonIndicator)) {
        ButtonsConfig* buttons = instrument->getButtonsConfig();
        if (buttons && instrument->isButtonEnabled() && buttons->isVisible()) {
            buttons->setVisible(false);
            qDebug().noquote() << "Remove Instrument-Button: " + internalName + " Group: " + groupName;
        }
    } else {
        qDebug().noquote() << "Remove Instrument: " + internalName + " Group: " + groupName;
        // Taken out of the group before it is deleted, so that the group's list never holds a
        // dangling pointer.
        instrument->getInstrumentGroup()->removeInstrument(instrument);
        delete instrument;
    }
    saveAndReloadBothViews();
    return true;
}

bool CInstrumentsClient::QueryInstrumentPositions(NSInstruments::InstrumentPositionItem** array, int* count, bool)
{
    TRACE_FUNCTION();
    const int children = g_mainWidget ? g_mainWidget->getChildCount() : 0;
    if (children <= 0 || !array || !count)
        return false;
    *count = 0;
    *array = new NSInstruments::InstrumentPositionItem[size_t(children)];
    // The array has room for every child, but the count covers the instrument views alone: with
    // five children of which three are such views, three records at the front are filled.
    for (int i = 0; i < children; ++i) {
        if (auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i)))
            fillPositionRecord(view, sizes, (*array)[(*count)++]);
    }
    return false;
}

bool CInstrumentsClient::SetSelectedInstrument(QString* internalName, QString* groupName)
{
    TRACE_FUNCTION();
    if (!internalName || !groupName)
        return false;
    // The menu view keeps its screen behind the menu: the selection is what its instrument
    // editor opens, with or without a screen.
    pendingInstrumentName = *internalName;
    pendingGroupName = *groupName;
    if (!g_mainWidget)
        return true;
    // Tells whether a view was given the focus or lost it. A match counts even if it already had
    // the focus.
    bool changed = false;
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (!view)
            continue;
        const bool matches =
            getUniqueInstrumentsName(view) == *internalName && groupNameOf(view->getInstrument()) == *groupName;
        if (matches) {
            // Every matching view gets the focus. The second argument is true only in the
            // instrument raster view, so the menu view passes false.
            view->setFocus(true, id == IOVHost::ParentInstrumentWidget);
            changed = true;
        } else if (view->isFocus()) {
            // Only views that hold the focus are told to drop it; the others are left alone.
            view->setFocus(false, false);
            changed = true;
        }
    }
    return changed;
}

void CInstrumentsClient::saveAndReloadBothViews()
{
    // The save comes first in the condition, so it is made even without a host. When it fails, or
    // no host is bound, the screen is rebuilt locally instead.
    if (g_configManager.save() && host) {
        // The host reloads the plug-in opposite to the id it is given, so both ids are needed to
        // reach both views, this one included. OvLibMode::emitUpdate sends its own id only and so
        // reaches just the other one.
        host->ForceInstrumentRefresh(IOVHost::ParentMenuWidget);
        host->ForceInstrumentRefresh(IOVHost::ParentInstrumentWidget);
        return;
    }
    // Nothing reloads the screen: its views and DSP links must not outlive the change.
    rebuildScreenKeepingMenu();
}
