/*
 * Checks the settings of a single bar: their defaults, labels and order, and how they behave when
 * saved and loaded. The tests work on a BarAttribute directly and go through its XML form, either
 * as a list of child elements or as text. The order of the settings is part of what is checked.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "datamodel/boolattribute.h"
#include "instrument/barattribute.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

namespace {

// The element's children as "name=text", in order.
QStringList savedChildren(Data& data)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("BarAttribute")));
    data.save(root.get());
    QStringList children;
    for (int i = 0; i < root->getChildCount(); ++i) {
        const QString name = root->getChild(i)->getNameOrText();
        // The text is fetched by name and not by position, so the result is only right while no
        // two children share a name.
        children.append(name + QLatin1Char('=') + xmlGetText(root.get(), name));
    }
    return children;
}

} // namespace

class TestBarAttribute : public QObject
{
    Q_OBJECT

private slots:
    void newBarSavesItsDefaultsInOrder();
    void settingsCarryTheirLabels();
    void loadKeepsMissingSettings();
    void trackingPeakholdColourSurvivesARoundTrip();
};

void TestBarAttribute::newBarSavesItsDefaultsInOrder()
{
    BarAttribute bar;
    QCOMPARE(savedChildren(bar),
             QStringList({"BargraphEnabled=1", "NormalColorIndex=13", "OperationColorIndex=29", "OverColorIndex=28",
                          "BackgroundColorIndex=1", "PeakholdColorIndex=7"}));
    QVERIFY(bar.isBargraphEnabled());
}

void TestBarAttribute::settingsCarryTheirLabels()
{
    BarAttribute bar;
    QStringList labels;
    // Follows the order of registration, which has to match the order of the saved elements above.
    for (Attribute* attribute : bar.getAttributes())
        labels.append(attribute->getLabel());
    QCOMPARE(labels, QStringList({"Bargraph Enabled", "Normal Color", "Operation Color", "Over Color",
                                  "Background Color", "Peakhold Color"}));
    QCOMPARE(bar.getPeakholdColorIndexAttribute()->getDefaultValue(), 7);
    // The cast gives both sides the same pointer type, which QCOMPARE needs, and shows that the
    // getter returns the registered object itself.
    QCOMPARE(static_cast<Attribute*>(bar.getBargraphEnabledAttribute()), bar.getAttributes().first());
}

void TestBarAttribute::loadKeepsMissingSettings()
{
    BarAttribute bar;
    // Both values differ from their defaults, 28 and enabled, so a load that reset missing
    // settings would be noticed.
    bar.setOverColorIndex(3);
    bar.setBargraphEnabled(false);
    TestSupport::loadFromText(bar, QStringLiteral("<BarAttribute><NormalColorIndex>20</NormalColorIndex>"
                                                  "<Unknown>5</Unknown></BarAttribute>"));
    QCOMPARE(bar.getNormalColorIndex(), 20);
    QCOMPARE(bar.getOverColorIndex(), 3);
    QVERIFY(!bar.isBargraphEnabled());
    // Never set and not in the text, so the default stays. The unknown element disturbs none of
    // the settings.
    QCOMPARE(bar.getOperationColorIndex(), 29);
}

// Stored unchecked, so -1 (the line takes its zone's colour) stays -1.
void TestBarAttribute::trackingPeakholdColourSurvivesARoundTrip()
{
    BarAttribute bar;
    bar.setPeakholdColorIndex(-1);
    bar.setBackgroundColorIndex(31);
    const QString saved = TestSupport::saveToText(bar, QStringLiteral("BarAttribute"));
    BarAttribute loaded;
    // The new bar starts with 7 and 1 for these two colours, so -1 and 31 can only come from the
    // text.
    TestSupport::loadFromText(loaded, saved);
    QCOMPARE(loaded.getPeakholdColorIndex(), -1);
    QCOMPARE(loaded.getBackgroundColorIndex(), 31);
    QCOMPARE(TestSupport::saveToText(loaded, QStringLiteral("BarAttribute")), saved);
}

QUILLON_TEST(TestBarAttribute)
#include "tst_barattribute.moc"
