/*
 * Keeps a group's instruments in a working list, a list of those that sorting dropped, and the
 * saved XML of children the group could not create. Loading empties all three before it fills the
 * list and the kept XML again; saving writes the list and the kept XML but not the dropped
 * instruments. Sorting is what moves instruments from the first list to the second, and deletion
 * frees both. A copy is a save into a temporary tree and a load into a new group, so it carries
 * just what those two carry.
 */
#include "config/instrumentgroup/instrumentgroup.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "instrument/instrument.h"
#include "utility/fastxml.h"

#include <QSet>

#include <memory>

namespace {

// Group names are shown in fixed-width fields of the meter.
const int kMaxGroupNameLength = 15;

// The first of name-2, name-3, ... that no group of the preset bears. The base is
// shortened where the suffix would not fit the name limit, so the copy never takes
// a name that is already in use.
QString copyName(const QString& source)
{
    // The search ends because the preset holds a finite number of groups while the suffix keeps
    // changing. A 15-character ABCDEFGHIJKLMNO becomes ABCDEFGHIJKLM-2, and from n = 10 on one
    // more character is cut. A suffix already in the source is not removed, so MAIN-2 is copied as
    // MAIN-2-2.
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral("-") + QString::number(n);
        qsizetype baseLength = qMax<qsizetype>(0, kMaxGroupNameLength - suffix.size());
        // The cut may fall between the two halves of a surrogate pair; moving it back by one drops
        // the whole character instead of leaving half of it.
        if (baseLength < source.size() && baseLength > 0 && source.at(baseLength - 1).isHighSurrogate())
            --baseLength;
        const QString candidate = source.left(baseLength) + suffix;
        if (!InstrumentGroup::isNameInPreset(candidate))
            return candidate;
    }
}

} // namespace

InstrumentGroup::InstrumentGroup()
{
    TRACE_FUNCTION();
    m_identifierColorIndex.init(this, QStringLiteral("IdentifierColorIndex"),
                                QT_TRANSLATE_NOOP("Settings", "Identifier Color"), 0);
}

InstrumentGroup::~InstrumentGroup()
{
    TRACE_FUNCTION();
    // An instrument that is to outlive the group has to be taken out with removeInstrument first.
    deleteInstruments();
}

bool InstrumentGroup::isDigital() const
{
    return false;
}

bool InstrumentGroup::isLoggingEnabled()
{
    return false;
}

bool InstrumentGroup::isRecalcEnabled() const
{
    return false;
}

void InstrumentGroup::save(XmlNode* element)
{
    TRACE_FUNCTION();
    if (!element)
        return;
    Data::save(element);
    xmlAddTextNode(element, QStringLiteral("ObjectName"), getObjectName());
    if (m_instruments.isEmpty() && m_unknownInstruments.isEmpty())
        return;
    XmlNode* instruments = xmlAddNode(element, QStringLiteral("Instruments"));
    // Dropped instruments are not written, although the group still owns them.
    for (Instrument* instrument : std::as_const(m_instruments)) {
        if (instrument)
            instrument->save(xmlAddNode(instruments, instrument->className()));
    }
    m_unknownInstruments.insertInto(instruments);
}

void InstrumentGroup::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    if (!element)
        return;
    Data::load(element);
    // Done before the early return below, so that an element without "Instruments" leaves the
    // group empty instead of with its old instruments.
    deleteInstruments();
    setObjectName(xmlGetText(element, QStringLiteral("ObjectName")));
    const XmlNode* instruments = xmlGetNode(element, QStringLiteral("Instruments"));
    if (!instruments)
        return;
    for (int i = 0; i < instruments->getChildCount(); ++i) {
        const XmlNode* child = instruments->getChild(i);
        // Text between the elements is skipped and not kept, but i still counts it.
        if (child->isText())
            continue;
        Instrument* instrument = createInstrument(child->getNameOrText());
        if (!instrument) {
            m_unknownInstruments.keep(instruments, i);
            continue;
        }
        instrument->load(child);
        // The list follows the order of the file here, duplicates of a class included, until
        // sortInstruments is next called.
        m_instruments.append(instrument);
    }
}

QStringList InstrumentGroup::getPossibleInstrumentClassNames()
{
    TRACE_FUNCTION();
    // The base answer rests on the rule of one instrument per class: a class that is already in
    // the list is not offered again.
    return getNotCreatedInstrumentClassNames();
}

InstrumentGroup* InstrumentGroup::createByType(const QString& type)
{
    TRACE_FUNCTION();
    if (type == QLatin1String("AudioGroup"))
        return new AudioGroup();
    if (type == QLatin1String("NonAudioGroup"))
        return new NonAudioGroup();
    return nullptr;
}

void InstrumentGroup::addInstrument(Instrument* instrument)
{
    TRACE_FUNCTION();
    // A dropped instrument that is added again must leave the dropped list, or it would stand in
    // both.
    m_droppedInstruments.removeAll(instrument);
    // Appended last, so if the class is already present the sort keeps the older instrument and
    // drops this one at once.
    m_instruments.append(instrument);
    sortInstruments();
}

void InstrumentGroup::removeInstrument(Instrument* instrument)
{
    TRACE_FUNCTION();
    // Taken out of both lists, since a pointer left in either would be deleted by the group
    // although the caller now owns it.
    m_instruments.removeAll(instrument);
    m_droppedInstruments.removeAll(instrument);
}

void InstrumentGroup::deleteInstruments()
{
    TRACE_FUNCTION();
    // The pointers are copied and the lists cleared before the first delete, so that nothing that
    // asks the group meanwhile is given a deleted instrument.
    const QList<Instrument*> owned = m_instruments + m_droppedInstruments;
    m_instruments.clear();
    m_droppedInstruments.clear();
    m_unknownInstruments.clear();
    QSet<Instrument*> deleted;
    for (Instrument* instrument : owned) {
        // A pointer that occurs twice must not be deleted twice.
        if (!instrument || deleted.contains(instrument))
            continue;
        deleted.insert(instrument);
        delete instrument;
    }
}

void InstrumentGroup::removeAllInstruments()
{
    TRACE_FUNCTION();
    deleteInstruments();
}

// One instrument per class, in the order of the class names; the rest leaves the list.
void InstrumentGroup::sortInstruments()
{
    TRACE_FUNCTION();
    const QStringList names = getInstrumentClassNames();
    QList<Instrument*> sorted;
    for (const QString& name : names) {
        // The first instrument of a class wins, which is the one that was in the list longest.
        for (Instrument* instrument : std::as_const(m_instruments)) {
            if (instrument && instrument->className() == name) {
                sorted.append(instrument);
                break;
            }
        }
    }
    // With the class names A, B and the list B1, A1, B2, C1, the sorted list is A1, B1, while B2
    // and C1 are dropped. This needs the old list, so it is replaced last.
    for (Instrument* instrument : std::as_const(m_instruments)) {
        if (instrument && !sorted.contains(instrument) && !m_droppedInstruments.contains(instrument))
            m_droppedInstruments.append(instrument);
    }
    m_instruments = sorted;
}

Instrument* InstrumentGroup::getInstrumentByClassName(const QString& className) const
{
    TRACE_FUNCTION();
    for (Instrument* instrument : m_instruments) {
        if (instrument && instrument->className() == className)
            return instrument;
    }
    return nullptr;
}

QStringList InstrumentGroup::getNotCreatedInstrumentClassNames()
{
    TRACE_FUNCTION();
    QStringList names;
    for (const QString& name : getInstrumentClassNames()) {
        // Looks at the working list alone, so a class whose instrument was dropped counts as not
        // created.
        if (!getInstrumentByClassName(name))
            names.append(name);
    }
    return names;
}

QColor InstrumentGroup::getIdentifierColor() const
{
    TRACE_FUNCTION();
    return getQtIdentifierColor(getIdentifierColorIndex());
}

bool InstrumentGroup::isNameInPreset(const QString& name)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group->getObjectName() == name)
            return true;
    }
    return false;
}

bool InstrumentGroup::isObjectNameAllowed()
{
    TRACE_FUNCTION();
    const QString name = getObjectName();
    if (name.isEmpty())
        return false;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        // The group may itself be in the preset, and its own name must not count against it.
        if (group != this && group->getObjectName() == name)
            return false;
    }
    return true;
}

InstrumentGroup* InstrumentGroup::copy()
{
    TRACE_FUNCTION();
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("root")));
    save(root.get());
    InstrumentGroup* group = createByType(className());
    if (!group)
        return nullptr;
    group->load(root.get());
    // Renamed after the load, which has just given the copy the source's name. The name is checked
    // against the preset alone, so two copies made before either is added get the same one.
    group->setObjectName(copyName(group->getObjectName()));
    return group;
}
