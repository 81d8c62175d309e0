#include "instrumentsclient.h"

CInstrumentsClient::CInstrumentsClient(QObject* parent)
    : QObject(parent)
{
}
