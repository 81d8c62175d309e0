#pragma once

#include <QString>

// A group of the console's input sources: the routing page offers categories 0 to 7.
enum EmberInputSourceCategory : int {
    EmberInputSourceCategoryFirst = 0,
    EmberInputSourceCategoryLast = 7,
};

// The mixing console's control-protocol client, as the gain-reduction meter and its
// pages reach it. Every free function below forwards to the installed client. This
// system's own client keeps no connection and opens no socket: each body here is its
// answer (nothing done, false, 0, 1.0 dB, empty text), so every source reports no data.
// Tests install a scripted client. The client is chosen while no instrument screen
// runs; GUI thread only.
class EmberClient
{
public:
    virtual ~EmberClient();

    // The installed client; the inert one while none is installed.
    static EmberClient& current();
    // Installs a client (null: the inert one again) and returns the previous one, or
    // null when the inert one was installed. The caller keeps ownership.
    static EmberClient* install(EmberClient* client);

    virtual void init() {}
    virtual void connect(const QString& address, int port) {}
    // The address as ASCII text.
    virtual void asyncConnect(const char* address, int port) {}
    virtual void asyncClose() {}
    virtual void close() {}
    virtual void read() {}
    virtual void sendAlive() {}
    virtual void setStream(int stream) {}
    virtual void asyncSubscribeGrm(int sourceId) {}
    virtual void subscribeGrm(int sourceId) {}
    virtual void unsubscribeGrm(int sourceId) {}
    // Whether values arrive for the console source.
    virtual bool isActive(int sourceId) { return false; }
    // dB: 0 is no reduction, more reduction is more negative.
    virtual float getGainReduction(int sourceId) { return 1.0f; }
    virtual int getUpdateCounter(int sourceId) { return 0; }
    virtual bool isConnected() { return false; }

    // The meter's input source numbers against the console's ids, categories and channels.
    virtual int getInputSourceId(int source) { return 0; }
    virtual EmberInputSourceCategory getInputSourceCategory(int source) { return EmberInputSourceCategoryFirst; }
    virtual int getInputSource(EmberInputSourceCategory category, int channel) { return 0; }
    virtual bool isInputSourceInCategory(int source, EmberInputSourceCategory category) { return false; }
    virtual bool hasInputSourceChannel(int source) { return false; }
    virtual int getInputSourceChannel(int source) { return 0; }
    virtual int getInputSourceMaxChannel(EmberInputSourceCategory category) { return 0; }
    virtual QString getInputSourceButtonName(int source) { return QString(); }
    virtual QString getInputCategoryName(EmberInputSourceCategory category) { return QString(); }
};

void emberInit();
void emberConnect(QString address, int port);
void emberAsyncConnect(const char* address, int port);
// Closes the asynchronous console connection before the instrument screen goes.
void emberAsyncClose();
void emberClose();
void emberRead();
void emberSendAlive();
void emberSetStream(int stream);
void emberAsyncSubscribeGrm(int sourceId);
void emberSubscribeGrm(int sourceId);
void emberUnsubscribeGrm(int sourceId);
bool emberIsActive(int sourceId);
float emberGetGainReduction(int sourceId);
int emberGetUpdateCounter(int sourceId);
bool emberIsConnected();

int getEmberInputSourceId(int source);
EmberInputSourceCategory getEmberInputSourceCategory(int source);
int getEmberInputSource(EmberInputSourceCategory category, int channel);
bool isEmberInputSourceInCategory(int source, EmberInputSourceCategory category);
bool hasEmberInputSourceChannel(int source);
int getEmberInputSourceChannel(int source);
int getEmberInputSourceMaxChannel(EmberInputSourceCategory category);
QString getEmberInputSourceButtonName(int source);
QString getEmberInputCategroyName(EmberInputSourceCategory category);
