/*
 * Records the commands sent to the console as text lines and answers queries from the tables the
 * test filled. The constructor puts the object in place of the current client and the destructor
 * restores that one, so nested clients must end in reverse order of their creation.
 */
#include "scriptedemberclient.h"

ScriptedEmberClient::ScriptedEmberClient()
    : previous(EmberClient::install(this))
{
}

ScriptedEmberClient::~ScriptedEmberClient()
{
    EmberClient::install(previous);
}

int ScriptedEmberClient::count(const QString& word) const
{
    int found = 0;
    // Compares the whole first word, so "connect" does not count an "asyncConnect" line.
    for (const QString& line : recorded)
        found += line.section(QLatin1Char(' '), 0, 0) == word;
    return found;
}

void ScriptedEmberClient::setGainReduction(int id, float db)
{
    // Also makes the id active, until setInactive removes the value.
    values[id] = db;
}

void ScriptedEmberClient::connect(const QString& address, int port)
{
    record(QStringLiteral("connect %1 %2").arg(address).arg(port));
}

void ScriptedEmberClient::asyncConnect(const char* address, int port)
{
    // A null address is recorded as empty text, which leaves two spaces before the port.
    record(QStringLiteral("asyncConnect %1 %2").arg(QString::fromLatin1(address ? address : "")).arg(port));
}

EmberInputSourceCategory ScriptedEmberClient::getInputSourceCategory(int source)
{
    return categories.value(source, EmberInputSourceCategoryFirst);
}

// The lowest source scripted in the category with that channel; 0 for none.
int ScriptedEmberClient::getInputSource(EmberInputSourceCategory category, int channel)
{
    int found = 0;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
        // A hash has no fixed order, so the lowest key is searched for; a source without a channel
        // counts as channel 0.
        if (it.value() == category && channels.value(it.key(), 0) == channel && (found == 0 || it.key() < found))
            found = it.key();
    }
    return found;
}

bool ScriptedEmberClient::isInputSourceInCategory(int source, EmberInputSourceCategory category)
{
    // An unscripted source is in no category here, although getInputSourceCategory answers with
    // the first one for it.
    return categories.contains(source) && categories.value(source) == category;
}
