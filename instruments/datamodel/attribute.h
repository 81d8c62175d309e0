#pragma once

#include <QString>

class Data;
class XmlNode;

// One named, labelled, typed setting. The name is the XML element name and the help
// name; the label is the English caption, translated in the context "Settings".
class Attribute
{
public:
    Attribute();
    virtual ~Attribute();

    virtual QString getDisplayValue() const = 0;
    virtual void save(XmlNode* parent) = 0;
    virtual void load(const XmlNode* parent) = 0;
    virtual void initByString(const QString& text) = 0;
    virtual QString getAsString() const = 0;

    // Sets name and label and registers with the owner when there is one.
    void init(Data* owner, const QString& name, const QString& label);

    QString getName() const { return m_name; }
    QString getLabel() const;
    void setLabel(const QString& label) { m_label = label; }
    // How getLabel shows the label: translated; translated on one line with single
    // blanks, for a label that is also a button's caption on several lines; or as it is,
    // for a label composed of pieces translated already.
    enum class LabelLookup { Translated, TranslatedOnOneLine, AsItIs };
    void setLabelLookup(LabelLookup lookup) { m_labelLookup = lookup; }

    void setOffAllowed(bool on) { m_offAllowed = on; }
    bool isOffAllowed() const { return m_offAllowed; }
    void setNeedsRestart(bool on) { m_needsRestart = on; }
    bool isNeedsRestart() const { return m_needsRestart; }
    void setNeedsReboot(bool on) { m_needsReboot = on; }
    bool isNeedsReboot() const { return m_needsReboot; }
    void setUbootEnvironment(bool on) { m_ubootEnvironment = on; }
    bool isUbootEnvironment() const { return m_ubootEnvironment; }
    void setWriteOnly(bool on) { m_writeOnly = on; }
    bool isWriteOnly() const { return m_writeOnly; }
    void setGlobalExport(bool on) { m_globalExport = on; }
    bool isGlobalExport() const { return m_globalExport; }
    void setGlobalImport(bool on) { m_globalImport = on; }
    bool isGlobalImport() const { return m_globalImport; }

protected:
    // The text of the first child element named like this attribute, if that element
    // holds exactly one text; false when it is missing or holds anything else.
    bool readValueText(const XmlNode* parent, QString* text) const;

private:
    QString m_name;
    QString m_label;
    LabelLookup m_labelLookup = LabelLookup::Translated;
    bool m_offAllowed = false;
    bool m_needsRestart = false;
    bool m_needsReboot = false;
    bool m_ubootEnvironment = false;
    bool m_writeOnly = false;
    bool m_globalExport = false;
    bool m_globalImport = false;
};
