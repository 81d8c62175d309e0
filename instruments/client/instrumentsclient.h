#pragma once

#include <QObject>

// The plug-in object that the configurator's loader creates; one per library.
class CInstrumentsClient : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.qor.ov5.application.IInstruments/1.0")

public:
    explicit CInstrumentsClient(QObject* parent = nullptr);
};
