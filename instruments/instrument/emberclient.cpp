/*
 * Passes each free function on to one replaceable client object. The object is looked up through
 * EmberClient::current() on every call, so an exchange by install() takes effect with the next
 * call. While none is installed, a built-in client answers with the defaults of the base class.
 */
#include "instrument/emberclient.h"

#include <atomic>

namespace {

// Its address never gets into s_installedClient, where null stands for it.
EmberClient s_inertClient;
// Swapped only while no instrument screen runs.
std::atomic<EmberClient*> s_installedClient{nullptr};

EmberClient& client()
{
    return EmberClient::current();
}

} // namespace

EmberClient::~EmberClient() = default;

EmberClient& EmberClient::current()
{
    // The acquire pairs with the release in install(): whoever sees the new pointer also sees the
    // client object as it was when installed.
    EmberClient* installed = s_installedClient.load(std::memory_order_acquire);
    return installed ? *installed : s_inertClient;
}

EmberClient* EmberClient::install(EmberClient* client)
{
    // A caller may hand back the address of what current() returned. Storing it as null keeps the
    // rule that install() returns null when the inert client was in use.
    if (client == &s_inertClient)
        client = nullptr;
    return s_installedClient.exchange(client, std::memory_order_acq_rel);
}

void emberInit()
{
    client().init();
}

void emberConnect(QString address, int port)
{
    client().connect(address, port);
}

void emberAsyncConnect(const char* address, int port)
{
    client().asyncConnect(address, port);
}

void emberAsyncClose()
{
    client().asyncClose();
}

void emberClose()
{
    client().close();
}

void emberRead()
{
    client().read();
}

void emberSendAlive()
{
    client().sendAlive();
}

void emberSetStream(int stream)
{
    client().setStream(stream);
}

void emberAsyncSubscribeGrm(int sourceId)
{
    client().asyncSubscribeGrm(sourceId);
}

void emberSubscribeGrm(int sourceId)
{
    client().subscribeGrm(sourceId);
}

void emberUnsubscribeGrm(int sourceId)
{
    client().unsubscribeGrm(sourceId);
}

bool emberIsActive(int sourceId)
{
    return client().isActive(sourceId);
}

float emberGetGainReduction(int sourceId)
{
    return client().getGainReduction(sourceId);
}

int emberGetUpdateCounter(int sourceId)
{
    return client().getUpdateCounter(sourceId);
}

bool emberIsConnected()
{
    return client().isConnected();
}

// Translates the meter's source number into the console id that the subscription and
// gain-reduction functions take; the two numberings must not be mixed.
int getEmberInputSourceId(int source)
{
    return client().getInputSourceId(source);
}

EmberInputSourceCategory getEmberInputSourceCategory(int source)
{
    return client().getInputSourceCategory(source);
}

int getEmberInputSource(EmberInputSourceCategory category, int channel)
{
    return client().getInputSource(category, channel);
}

bool isEmberInputSourceInCategory(int source, EmberInputSourceCategory category)
{
    return client().isInputSourceInCategory(source, category);
}

bool hasEmberInputSourceChannel(int source)
{
    return client().hasInputSourceChannel(source);
}

int getEmberInputSourceChannel(int source)
{
    return client().getInputSourceChannel(source);
}

int getEmberInputSourceMaxChannel(EmberInputSourceCategory category)
{
    return client().getInputSourceMaxChannel(category);
}

QString getEmberInputSourceButtonName(int source)
{
    return client().getInputSourceButtonName(source);
}

QString getEmberInputCategroyName(EmberInputSourceCategory category)
{
    return client().getInputCategoryName(category);
}
