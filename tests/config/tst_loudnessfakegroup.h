/*
 * Gives loudness standard tests their common ground: lazily built item tables, XML text round
 * trips and an audio group whose answers are set by hand. A test fills the tables first, then sets
 * the fields of FakeGroup that a standard will read. Calls back from the standard are recorded in
 * the group, where the test can check them.
 */
#pragma once

#include "config/channelmode/channelmodestereo.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/iloudnessgroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "utility/fastxml.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include <limits>
#include <memory>
#include <vector>

namespace LoudnessTest {

// A level that is off.
const float kOff = -std::numeric_limits<float>::infinity();

// The standards' item tables are built once per test process.
inline void buildTablesOnce()
{
    // Each table is checked by itself, so one that is already filled does not keep the other from
    // being built.
    if (g_weightingFilters.empty())
        initLoudnessTypeDefines();
    if (g_splIntegrations.empty())
        initSplLoudnessTypeDefines();
}

inline QStringList childNames(const XmlNode* node)
{
    QStringList names;
    for (int i = 0; i < node->getChildCount(); ++i)
        names.append(node->getChild(i)->getNameOrText());
    return names;
}

inline QString writeTree(XmlNode* root)
{
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root);
    stream.flush();
    return text;
}

// The text is taken by value because the stream needs a QString it may modify.
inline XmlNode* readTree(QString text)
{
    QTextStream stream(&text);
    return xmlReadFile(&stream);
}

// A channel mode with the logical labels given, so that any layout can be tried.
class LabelledChannelMode : public ChannelModeStereo
{
public:
    explicit LabelledChannelMode(const QStringList& labels)
    {
        for (const QString& label : labels)
            m_labels.push_back(label.toLatin1());
    }
    int getChannelCount() const override { return int(m_labels.size()); }
    // The pointer stays valid as long as this mode lives, since the labels are not changed after
    // construction. An index outside the list, -1 included, throws std::out_of_range.
    const char* getLogicalChannelLabel(int index) const override { return m_labels.at(size_t(index)).constData(); }

private:
    std::vector<QByteArray> m_labels;
};

// An audio group answering what the standards ask of it from plain fields.
class FakeGroup : public AudioGroup, public virtual ILoudnessGroup
{
public:
    bool isAudio() override { return true; }
    MenuScreen* createMenu() override { return nullptr; }
    QString className() override { return QStringLiteral("AudioGroup"); }
    QStringList getInstrumentClassNames() override { return QStringList(); }
    Instrument* createInstrument(const QString&) override { return nullptr; }

    bool isDigital() const override { return digital; }
    float getDbFor0dbfs() const override { return dbFor0dbfs; }
    bool isSingle() const override { return single; }
    bool isStereo() const override { return stereo; }
    bool isSurround() const override { return surround; }
    // Null until setLabels() is called; the group keeps ownership.
    ChannelMode* getChannelMode() const override { return mode.get(); }
    void setTruepeakOverSensitivity(int item) override
    {
        truepeakItem = item;
        // The count reveals a repeated write of the same item, which truepeakItem alone would
        // hide.
        ++truepeakWrites;
    }

    // Replaces and destroys the previous mode, so pointers obtained from it earlier dangle.
    void setLabels(const QStringList& labels) { mode = std::make_unique<LabelledChannelMode>(labels); }

    bool digital = true;
    float dbFor0dbfs = 24.0f;
    // These three flags are independent: setting surround leaves stereo true unless the test
    // clears it.
    bool single = false;
    bool stereo = true;
    bool surround = false;
    std::unique_ptr<ChannelMode> mode;
    int truepeakItem = -1;
    int truepeakWrites = 0;
};

} // namespace LoudnessTest
