#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <memory>

namespace InstrumentPicturesTest {

using namespace LoudnessInstrumentTest;

namespace {

// The icons and drag pictures are read relative to the instrument resource folder, as
// the plug-in reads them; a drag picture lies in "preview/" beside its icon.
const QString s_instrumentFolder = TestSupport::buildPath("Resources/vantrelfs/instruments/");

QString dragPictureOf(const QString& icon)
{
    const QFileInfo file(s_instrumentFolder + icon);
    return file.absolutePath() + QStringLiteral("/preview/") + file.fileName();
}

// The forms the catalogue lists an element in: both rotations of a rotatable one.
QList<InstrumentRotation> formsOf(InstrumentBase* element)
{
    if (!element->isInstrumentRotatable())
        return {element->getInstrumentRotation()};
    return {InstrumentRotationVertical, InstrumentRotationHorizontal};
}

} // namespace

// Every instrument the groups offer, and its button block where it has buttons, has an
// icon and a drag picture in each form the instrument list shows it in.
class TestInstrumentPictures : public Fixture
{
    Q_OBJECT

private slots:
    void everyOfferedInstrumentHasItsPictures_data();
    void everyOfferedInstrumentHasItsPictures();
};

void TestInstrumentPictures::everyOfferedInstrumentHasItsPictures_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("sdi");
    QTest::newRow("stereo EBU") << "stereo" << "EBU" << false;
    QTest::newRow("stereo SPL") << "stereo" << "SPL" << false;
    QTest::newRow("5.1 EBU") << "5.1" << "EBU" << false;
    QTest::newRow("stereo EBU on the SDI meter") << "stereo" << "EBU" << true;
}

void TestInstrumentPictures::everyOfferedInstrumentHasItsPictures()
{
    QFETCH(QString, mode);
    QFETCH(QString, standard);
    QFETCH(bool, sdi);
    g_globalConfig->setOv5Sdi(sdi);
    MeasuringGroup* group = MeasurementTest::addGroup(mode, standard);
    const QStringList offered = group->getInstrumentClassNames();
    QVERIFY(offered.contains(QStringLiteral("ProgramMeterInstrument")));
    QStringList checked;
    QStringList missing;
    for (const QString& className : offered) {
        const std::unique_ptr<Instrument> instrument(group->createInstrument(className));
        // A kind the factory cannot make yet is never listed.
        if (!instrument)
            continue;
        // Its button block is listed on its own once a button of it is enabled.
        instrument->enableAllButtons();
        QList<InstrumentBase*> elements{instrument.get()};
        if (instrument->getButtonsConfig() && instrument->isButtonEnabled())
            elements.append(instrument->getButtonsConfig());
        for (InstrumentBase* element : elements) {
            for (InstrumentRotation form : formsOf(element)) {
                element->setInstrumentRotation(form);
                const QString icon = element->getIconFilename();
                checked.append(icon);
                if (QImage(s_instrumentFolder + icon).isNull())
                    missing.append(icon);
                if (QImage(dragPictureOf(icon)).isNull())
                    missing.append(dragPictureOf(icon));
            }
        }
    }
    QVERIFY(checked.size() >= 2);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    g_globalConfig->setOv5Sdi(false);
}

QUILLON_TEST(TestInstrumentPictures)

} // namespace InstrumentPicturesTest

#include "tst_instrumentpictures.moc"
