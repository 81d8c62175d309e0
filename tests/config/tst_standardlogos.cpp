/*
 * Checks that each available predefined loudness standard has a readable logo, at most 100 pixels
 * wide, in the build's resources under the name the standard's class gives.
 */
#include "testregistry.h"

#include "config/loudnesstype/agcomloudnesstype.h"
#include "config/loudnesstype/aribloudnesstype.h"
#include "config/loudnesstype/atscloudnesstype.h"
#include "config/loudnesstype/calmloudnesstype.h"
#include "config/loudnesstype/cinemaloudnesstype.h"
#include "config/loudnesstype/customloudnesstype.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/ituloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/op59loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"

#include <QImage>
#include <QTest>

// The configurator ships a logo for every predefined loudness standard, named as the
// plug-in names the standard.
class TestStandardLogos : public QObject
{
    Q_OBJECT

private slots:
    void everyPredefinedStandardHasALogo();
};

void TestStandardLogos::everyPredefinedStandardHasALogo()
{
    const QStringList standards = {SplLoudnessType::getName(),  EbuLoudnessType::getName(),
                                   AribLoudnessType::getName(), ItuLoudnessType::getName(),
                                   AtscLoudnessType::getName(), CalmLoudnessType::getName(),
                                   Op59LoudnessType::getName(), AgcomLoudnessType::getName(),
                                   CinemaLoudnessType::getName(), CustomLoudnessType::getName()};
    // Counting the logos checked keeps the test from passing when standards are skipped: ten names
    // are listed, and exactly eight must get past the filter.
    int predefined = 0;
    for (const QString& standard : standards) {
        // The custom standard is left out even if available, as it is not a predefined one.
        if (!LoudnessType::isAvailable(standard) || standard == CustomLoudnessType::getName())
            continue;
        ++predefined;
        // QImage is null when the file is missing or cannot be decoded, so one check covers both,
        // and the message names the standard.
        const QImage logo(TestSupport::buildPath("Resources/ovconf/Res/") + standard + QStringLiteral(".png"));
        QVERIFY2(!logo.isNull() && logo.width() <= 100, qPrintable(standard));
    }
    QCOMPARE(predefined, 8);
}

QUILLON_TEST(TestStandardLogos)
#include "tst_standardlogos.moc"
