#pragma once

#include "datamodel/data.h"
#include "datamodel/identifiercolorattribute.h"
#include "utility/namedobject.h"
#include "utility/unknownxmlelements.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class Instrument;
class MenuScreen;
class XmlNode;

// A named container that owns the instruments of one source. The object name is the
// group's identity in the preset; the group does not keep it unique itself.
// The instrument lists are guarded by the hardware-update lock, taken by the callers.
class InstrumentGroup : public NamedObject, public Data
{
public:
    InstrumentGroup();
    ~InstrumentGroup() override;
    InstrumentGroup(const InstrumentGroup&) = delete;
    InstrumentGroup& operator=(const InstrumentGroup&) = delete;

    virtual bool isAudio() = 0;
    virtual bool isDigital() const;
    virtual bool isLoggingEnabled();
    virtual bool isRecalcEnabled() const;
    // Writes the settings, "ObjectName" and "Instruments" (only when there are any),
    // with the instrument elements of unknown classes back in their places.
    void save(XmlNode* element) override;
    // Replaces settings, name and instruments. An instrument element of a class the
    // group does not create is kept as it is, to be saved again, but is no instrument.
    void load(const XmlNode* element) override;
    // A new settings page for the group; the caller owns it.
    virtual MenuScreen* createMenu() = 0;
    // Also the name of the group's element in the preset file.
    virtual QString className() = 0;
    // The instrument classes the group can hold, in display and sort order.
    virtual QStringList getInstrumentClassNames() = 0;
    virtual QStringList getPossibleInstrumentClassNames();
    // A new instrument of the class for this group, or null; the caller owns it.
    virtual Instrument* createInstrument(const QString& className) = 0;

    // A new, empty group of the named class (exact name), or null. The caller owns it.
    static InstrumentGroup* createByType(const QString& type);

    QList<Instrument*> getInstrumentList() const { return m_instruments; }
    int getInstrumentsCount() const { return int(m_instruments.size()); }
    // Takes ownership and sorts the list.
    void addInstrument(Instrument* instrument);
    // Hands the instrument back to the caller, who owns it from now on.
    void removeInstrument(Instrument* instrument);
    // Both also forget the kept instrument elements of unknown classes.
    void deleteInstruments();
    void removeAllInstruments();
    void sortInstruments();
    Instrument* getInstrumentByClassName(const QString& className) const;
    QStringList getNotCreatedInstrumentClassNames();

    int getIdentifierColorIndex() const { return m_identifierColorIndex.getValue(); }
    void setIdentifierColorIndex(int index) { m_identifierColorIndex.setValue(index); }
    IdentifierColorAttribute* getIdentifierColorIndexAttribute() { return &m_identifierColorIndex; }
    QColor getIdentifierColor() const;

    // False for an empty name or one that another group of the current preset bears.
    bool isObjectNameAllowed();
    // Whether a group of the current preset bears the name (exact comparison).
    static bool isNameInPreset(const QString& name);
    // A new group of the same class and content with a name no group of the current
    // preset bears; not added to the preset. Null when the class cannot be created.
    InstrumentGroup* copy();

private:
    QList<Instrument*> m_instruments;
    // Instruments that sorting left out of the list. The group still owns them and
    // keeps them alive, as views may refer to them until the screen is rebuilt.
    QList<Instrument*> m_droppedInstruments;
    // The "Instruments" children the group could not create, kept for saving.
    UnknownXmlElements m_unknownInstruments;
    IdentifierColorAttribute m_identifierColorIndex;
};
