#include "programmetertest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/instrument.h"
#include "menubase/action.h"

#include <QSet>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace GermanLabelsTest {

// Looks every text up in the shipped German catalogue and keeps those it lacks.
class MissRecorder : public QTranslator
{
public:
    bool load()
    {
        return german.load(QStringLiteral(QUILLON_BUILD_DIR "/Resources/vantrelfs/language/de/instruments.qm"));
    }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        const QString text = german.translate(context, source, disambiguation, n);
        // Qt's own lookups (layout direction) are not ours to translate.
        if (text.isEmpty() && source && *source && context && *context != 'Q')
            misses.insert(QString::fromUtf8(context) + QLatin1Char('/') + QString::fromUtf8(source));
        return text;
    }
    bool isEmpty() const override { return false; }

    mutable QSet<QString> misses;

private:
    QTranslator german;
};

// Every label and shown value of the settings.
void showSettings(Data* data)
{
    for (Attribute* attribute : data->getAttributes()) {
        attribute->getLabel();
        attribute->getDisplayValue();
    }
}

class TestGermanLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ProgramMeterTest::prepare(); }
    void cleanupTestCase() { ProgramMeterTest::finish(); }
    void everyShownLabelIsTranslated();
};

// The global settings and, for each channel mode and loudness standard, the group's,
// the standard's and every instrument's settings, action buttons and control-bar
// labels, all shown while the German catalogue is installed: none is missing from it.
void TestGermanLabels::everyShownLabelIsTranslated()
{
    MissRecorder recorder;
    QVERIFY(recorder.load());
    QVERIFY(QCoreApplication::installTranslator(&recorder));
    showSettings(g_globalConfig);
    const QStringList instruments{"ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument",
                                  "LraInstrument",          "LoudnessNumericInstrument", "SplSumInstrument",
                                  "DialnormInstrument",     "MonitoringInstrument",      "MovingCoilInstrument"};
    for (const QString mode : {"stereo", "5.1"}) {
        for (const QString standard :
             {"EBU", "ATSC", "SPL", "CALM", "ARIB", "AGCOM", "OP-59", "CINEMA", "ITU_BS_1771"}) {
            const std::unique_ptr<AudioGroup> group = ProgramMeterTest::makeGroup(mode, true, standard);
            showSettings(group.get());
            if (group->getLoudnessType())
                showSettings(group->getLoudnessType());
            for (const QString& className : instruments) {
                const std::unique_ptr<Instrument> instrument(Instrument::createByType(className, group.get()));
                QVERIFY2(instrument, qPrintable(className));
                showSettings(instrument.get());
                for (const std::shared_ptr<Action>& action : instrument->getAllActions()) {
                    action->getLabel();
                    showSettings(action.get());
                }
                for (const std::shared_ptr<Action>& action : instrument->getCurrentControlbarActions())
                    action->getLabel();
            }
        }
    }
    QCoreApplication::removeTranslator(&recorder);
    QStringList misses(recorder.misses.begin(), recorder.misses.end());
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
}

QUILLON_TEST(TestGermanLabels)

} // namespace GermanLabelsTest

#include "tst_germanlabels.moc"
