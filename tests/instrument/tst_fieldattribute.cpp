/*
 * Checks a field whose on/off switch is an attribute of the owner and not of the field, so that it
 * is saved and loaded with the owner's element. Visibility joins that stored switch with a forced
 * flag that lasts only as long as the object. The tests cover where the switch is registered, its
 * way through XML, and sequences of switching and forcing.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "datamodel/boolattribute.h"
#include "instrument/fieldattribute.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

class TestFieldAttribute : public QObject
{
    Q_OBJECT

private slots:
    void switchIsASettingOfTheOwner();
    void switchLoadsFromTheOwnersElement();
    void visibility_data();
    void visibility();
};

void TestFieldAttribute::switchIsASettingOfTheOwner()
{
    Data owner;
    FieldAttribute field(&owner, QStringLiteral("TP"), QStringLiteral("True Peak"), false);
    QCOMPARE(field.getLabel(), QStringLiteral("True Peak"));
    QCOMPARE(owner.getAttributes().size(), 1);
    // Compares pointers, so the owner has to hold the very same attribute object; the cast gives
    // both sides the same type.
    QCOMPARE(static_cast<Attribute*>(field.getEnabledAttribute()), owner.getAttributes().first());
    QCOMPARE(field.getEnabledAttribute()->getLabel(), QStringLiteral("Field Enabled"));
    QVERIFY(field.getAttributes().isEmpty());

    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Owner")));
    owner.save(root.get());
    QCOMPARE(root->getChildCount(), 1);
    // The element is named after the identifier "TP", not the label "True Peak", so identifiers
    // have to differ among the fields of one owner.
    QCOMPARE(root->getChild(0)->getNameOrText(), QStringLiteral("TP Field enabled"));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("TP Field enabled")), QStringLiteral("0"));
    // The field itself writes nothing: label and forced flag are not kept.
    std::unique_ptr<XmlNode> own(xmlCreateRoot(QStringLiteral("Field")));
    field.forceVisible(true);
    field.save(own.get());
    QCOMPARE(own->getChildCount(), 0);
}

void TestFieldAttribute::switchLoadsFromTheOwnersElement()
{
    Data saved;
    FieldAttribute savedMomentary(&saved, QStringLiteral("M"), QStringLiteral("Momentary"), false);
    FieldAttribute savedShort(&saved, QStringLiteral("S"), QStringLiteral("Short"), true);
    // Each switch is set against its constructor default (M from off to on, S from on to off), so
    // a load that did nothing could not pass.
    savedMomentary.setEnabled(true);
    savedShort.setEnabled(false);
    const QString text = TestSupport::saveToText(saved, QStringLiteral("Owner"));

    Data owner;
    FieldAttribute momentary(&owner, QStringLiteral("M"), QStringLiteral("Momentary"), false);
    FieldAttribute shortTerm(&owner, QStringLiteral("S"), QStringLiteral("Short"), true);
    FieldAttribute missing(&owner, QStringLiteral("I"), QStringLiteral("Integrated"), true);
    // The fields have to exist before the load, because constructing them is what adds their
    // switches to the owner. The text has no element for "I", so that field keeps its default of
    // on.
    TestSupport::loadFromText(owner, text);
    QVERIFY(momentary.isEnabled());
    QVERIFY(!shortTerm.isEnabled());
    QVERIFY(missing.isEnabled());
}

void TestFieldAttribute::visibility_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("visible");
    QTest::newRow("off") << false << "" << false;
    QTest::newRow("on") << true << "" << true;
    QTest::newRow("forced while off") << false << "F" << true;
    QTest::newRow("switched on") << false << "E" << true;
    // Forcing leaves the switch alone: once it stops, the field falls back to its switch, off here
    // and on in the next row.
    QTest::newRow("forced, then not") << false << "Ff" << false;
    QTest::newRow("forced, then not, while on") << true << "Ff" << true;
    // Switching off does not lift the forcing, so the field stays visible.
    QTest::newRow("forced, then switched off") << true << "Fe" << true;
}

// Steps: F force, f stop forcing, E switch on, e switch off.
void TestFieldAttribute::visibility()
{
    QFETCH(bool, enabled);
    QFETCH(QString, steps);
    QFETCH(bool, visible);
    Data owner;
    FieldAttribute field(&owner, QStringLiteral("TP"), QStringLiteral("TP"), enabled);
    // Steps run from left to right. For "Fe" on an enabled field, F sets the forced flag and e
    // clears the switch, and the field is still visible; an empty string checks the constructor's
    // state.
    for (QChar step : steps) {
        if (step == QLatin1Char('F') || step == QLatin1Char('f'))
            field.forceVisible(step == QLatin1Char('F'));
        else
            field.setEnabled(step == QLatin1Char('E'));
    }
    QCOMPARE(field.isVisible(), visible);
}

QUILLON_TEST(TestFieldAttribute)
#include "tst_fieldattribute.moc"
