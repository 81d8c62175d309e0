#pragma once

#include <QString>
#include <QTest>

class QImage;

namespace TestSupport {

// How far a rendered picture may stray from its golden and still match it, in the manner
// of the web-platform tests' fuzzy references: no channel of any pixel more than maxLevels
// (of 255) apart, and no more than maxPixels pixels apart at all. The default lets through
// the antialiased edges that floating-point paths round differently on other processors,
// and nothing a person would see: a needle turned by a degree, a label missing or moved
// by a pixel, a colour changed. A test that needs more says why where it asks for it.
struct GoldenTolerance
{
    int maxLevels = 16;
    int maxPixels = 32;
};

// What the picture differs in from the golden PNG at goldenPath beyond the tolerance, with
// the files named; empty when it matches. The picture is kept at artifactPath; one that
// does not match gets a difference picture beside it, <artifact>-difference.png: the
// golden dimmed, the pixels that differ within the tolerance's levels yellow, those beyond
// them red. A missing golden, one that is no picture and one of another size never match.
// Nothing is written to goldenPath unless renewGoldens(): then a golden that does not match
// is replaced by the picture, which then matches.
QString goldenMismatch(const QImage& picture, const QString& goldenPath, const QString& artifactPath,
                       const GoldenTolerance& tolerance = GoldenTolerance());

// Whether the run renews its goldens: QUILLON_WRITE_GOLDENS set to anything but "0".
bool renewGoldens();

} // namespace TestSupport

// Fails the test with a golden comparison's answer, its argument, unless that is empty.
#define QUILLON_VERIFY_GOLDEN(...)                                                                                     \
    do {                                                                                                               \
        const QString quillonMismatch = (__VA_ARGS__);                                                                 \
        QVERIFY2(quillonMismatch.isEmpty(), qPrintable(quillonMismatch));                                              \
    } while (false)
