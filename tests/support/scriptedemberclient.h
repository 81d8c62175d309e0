/*
 * Lets a test play the console without a connection. The setters fill hash tables, the overridden
 * queries look their answers up there, and the overridden commands do no more than append a line
 * to one list. Commands and answers are independent: subscribing to a source does not make it
 * active, only a gain value does. The tables have no lock.
 */
#pragma once

#include "instrument/emberclient.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A console client that the test scripts, installed while it lives: it records every call
// as a line ("setStream 1", "asyncConnect 127.0.0.1 7600", "asyncSubscribeGrm 3",
// "asyncClose") and answers per console source id and per input source number what the
// test set. An input source's id is its number unless set otherwise.
class ScriptedEmberClient : public EmberClient
{
public:
    ScriptedEmberClient();
    ~ScriptedEmberClient() override;
    ScriptedEmberClient(const ScriptedEmberClient&) = delete;
    ScriptedEmberClient& operator=(const ScriptedEmberClient&) = delete;

    QStringList calls() const { return recorded; }
    // Forgets the recorded lines only; the scripted answers stay.
    void clearCalls() { recorded.clear(); }
    // The recorded lines that start with the word.
    int count(const QString& word) const;

    // Gain values are stored by id, while category, channel and button name are stored by source
    // number. After setSourceId(3, 40), the gain of source 3 must be set for id 40.
    void setSourceId(int source, int id) { ids[source] = id; }
    // Values arrive for the id, and this is the latest.
    void setGainReduction(int id, float db);
    void setInactive(int id) { values.remove(id); }
    void setCategory(int source, EmberInputSourceCategory category) { categories[source] = category; }
    void setChannel(int source, int channel) { channels[source] = channel; }
    void setButtonName(int source, const QString& name) { buttonNames[source] = name; }
    void setCategoryName(EmberInputSourceCategory category, const QString& name) { categoryNames[category] = name; }
    void setMaxChannel(EmberInputSourceCategory category, int channel) { maxChannels[category] = channel; }

    void init() override { record(QStringLiteral("init")); }
    void connect(const QString& address, int port) override;
    void asyncConnect(const char* address, int port) override;
    void asyncClose() override { record(QStringLiteral("asyncClose")); }
    void close() override { record(QStringLiteral("close")); }
    void setStream(int stream) override { record(QStringLiteral("setStream %1").arg(stream)); }
    void asyncSubscribeGrm(int sourceId) override { record(QStringLiteral("asyncSubscribeGrm %1").arg(sourceId)); }
    void subscribeGrm(int sourceId) override { record(QStringLiteral("subscribeGrm %1").arg(sourceId)); }
    void unsubscribeGrm(int sourceId) override { record(QStringLiteral("unsubscribeGrm %1").arg(sourceId)); }
    // A stored gain value is what makes an id active; there is no separate flag.
    bool isActive(int sourceId) override { return values.contains(sourceId); }
    // An id without a value answers 1.0, so a caller tells it from a real 1.0 by isActive.
    float getGainReduction(int sourceId) override { return values.value(sourceId, 1.0f); }

    int getInputSourceId(int source) override { return ids.value(source, source); }
    EmberInputSourceCategory getInputSourceCategory(int source) override;
    int getInputSource(EmberInputSourceCategory category, int channel) override;
    bool isInputSourceInCategory(int source, EmberInputSourceCategory category) override;
    // Tells a source without a channel from one set to channel 0, since getInputSourceChannel
    // answers 0 for both.
    bool hasInputSourceChannel(int source) override { return channels.contains(source); }
    int getInputSourceChannel(int source) override { return channels.value(source, 0); }
    int getInputSourceMaxChannel(EmberInputSourceCategory category) override { return maxChannels.value(category, 0); }
    QString getInputSourceButtonName(int source) override { return buttonNames.value(source); }
    QString getInputCategoryName(EmberInputSourceCategory category) override { return categoryNames.value(category); }

private:
    void record(const QString& line) { recorded << line; }

    // The client that was installed before this one; it must outlive this object, because the
    // destructor installs it again.
    EmberClient* previous;
    QStringList recorded;
    QHash<int, int> ids;
    // Keyed by console source id, unlike the tables keyed by input source number.
    QHash<int, float> values;
    QHash<int, EmberInputSourceCategory> categories;
    QHash<int, int> channels;
    QHash<int, QString> buttonNames;
    QHash<int, QString> categoryNames;
    QHash<int, int> maxChannels;
};
