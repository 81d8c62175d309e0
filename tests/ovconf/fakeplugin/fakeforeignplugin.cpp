// A Qt plug-in whose root object carries no plug-in interface of the meter.

#include <QObject>
#include <QtPlugin>

class FakeForeignPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.ov5conf.test.FakeForeign/1.0")
};

#include "fakeforeignplugin.moc"
