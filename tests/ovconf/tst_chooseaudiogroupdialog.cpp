/*
 * Drives the choose-audio-group dialog against a fake menu plug-in and compares three views of the
 * same choice: what the boxes show, what the getters answer and what the settings file holds.
 * QTest runs init before each test function and each data row, so the groups and loudness types
 * are in place before a dialog is built, and cleanup stops the fixture afterwards. Tests that need
 * the dialog's modal loop queue their input in a ModalScript first, because exec() returns only
 * once the dialog has closed. Stored values are read through a QSettings object separate from the
 * program's g_Settings.
 */
#include "audiogroupfixture.h"
#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/chooseaudiogroupdialog.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

namespace ChooseAudiogroupDialogTest {

using namespace AudioGroupFixture;
using OvConfTest::ModalScript;

namespace {

// "SDI 1" is the group the dialog has to leave out, so row i of the box stands for s_groups.at(i +
// 1): row 0 is "Main", row 2 is "Aux". Moving or adding a group changes that offset and the
// expected first choice. The third name holds characters outside Latin-1, to be carried through
// the settings file unharmed.
const QList<Group> s_groups{{"SDI 1", QColor(40, 200, 40), "EBU R128", true, true},
                            {"Main", QColor(220, 40, 40), "EBU R128"},
                            {QString::fromUtf8("Łódź 5.1 音声"), QColor(40, 40, 220), "ATSC A/85"},
                            {"Aux", QColor(200, 200, 40), "OP-59"}};
const QStringList s_loudnessTypes{"EBU R128", "ATSC A/85", "OP-59"};

// Collects the texts in row order, so that one comparison with a list checks number, order and
// spelling together.
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

} // namespace

// The choose-audio-group dialog over the fake menu plug-in, in a settings store of its own.
class TestChooseAudiogroupDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offersTheAllowedGroupsAndTheTypes();
    void preselection_data();
    void preselection();
    void choicesAreStoredAtOnce();
    void closeButtonKeepsTheShownChoices();
    void emptyListsKeepTheStoredValues();
    void screenshot();

private:
    QComboBox* groupBox(ChooseAudiogroupDialog& dialog) const
    {
        return dialog.findChild<QComboBox*>(QStringLiteral("cmbAudioGroup"));
    }
    QComboBox* loudnessBox(ChooseAudiogroupDialog& dialog) const
    {
        return dialog.findChild<QComboBox*>(QStringLiteral("cmbLoudnessType"));
    }
    QCheckBox* checkBox(ChooseAudiogroupDialog& dialog) const
    {
        return dialog.findChild<QCheckBox*>(QStringLiteral("checkBox"));
    }
    // What the store file holds under a key, read afresh.
    QVariant stored(const char* key) const
    {
        return QSettings(m_fixture.home().settingsFile(), QSettings::IniFormat).value(QLatin1String(key));
    }

    WindowWithFakes m_fixture;
};

void TestChooseAudiogroupDialog::init()
{
    // A slot named after a signal that does not exist is reported and never called.
    QTest::failOnWarning(OvConfTest::anyWarningButThePlatforms());
    // A failed QVERIFY here keeps the test function from running; the two lists have to be set
    // before a test builds its dialog, since the boxes are filled by the constructor.
    QVERIFY(m_fixture.start());
    setGroups(s_groups);
    setLoudnessTypes(s_loudnessTypes);
}

void TestChooseAudiogroupDialog::cleanup()
{
    m_fixture.stop();
}

// A group whose domain the meter cannot use is not offered; the groups keep their
// colours as 10 × 10 icons, the types come in the plug-in's order without icons.
void TestChooseAudiogroupDialog::offersTheAllowedGroupsAndTheTypes()
{
    // The dialog is not shown: the contents, title and size checked here have to be there after
    // construction alone.
    ChooseAudiogroupDialog dialog(nullptr);
    QCOMPARE(entries(groupBox(dialog)), (QStringList{"Main", s_groups.at(2).name, "Aux"}));
    QCOMPARE(entries(loudnessBox(dialog)), s_loudnessTypes);
    for (int i = 0; i < 3; ++i) {
        const QIcon icon = groupBox(dialog)->itemIcon(i);
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(10, 10)});
        // Pixel (5, 5) lies in the middle of the 10 × 10 icon, so a frame along the edge would not
        // disturb the comparison. The index i + 1 skips "SDI 1", which is not offered.
        QCOMPARE(icon.pixmap(10, 10).toImage().pixelColor(5, 5), s_groups.at(i + 1).colour);
        QVERIFY(loudnessBox(dialog)->itemIcon(i).isNull());
    }
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Audio Group."));
    QCOMPARE(dialog.size(), QSize(446, 139));
    QCOMPARE(checkBox(dialog)->text(), QStringLiteral("Don't show this dialog again."));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
}

void TestChooseAudiogroupDialog::preselection_data()
{
    // An invalid QVariant means that nothing is stored, which differs from storing an empty text;
    // the last two columns are what the boxes must show and, after closing, what the store must
    // hold.
    QTest::addColumn<QVariant>("storedGroup");
    QTest::addColumn<QVariant>("storedType");
    QTest::addColumn<bool>("dontShow");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("type");
    QTest::newRow("first run") << QVariant() << QVariant() << false << "Main" << "EBU R128";
    QTest::newRow("stored defaults") << QVariant("Aux") << QVariant("OP-59") << true << "Aux" << "OP-59";
    QTest::newRow("name outside Latin-1") << QVariant(s_groups.at(2).name) << QVariant("ATSC A/85") << false
                                          << s_groups.at(2).name << "ATSC A/85";
    QTest::newRow("other letter case") << QVariant("aux") << QVariant("op-59") << false << "Main" << "EBU R128";
    QTest::newRow("stale defaults") << QVariant("Gone") << QVariant("CALM old") << false << "Main" << "EBU R128";
    // Group and type fall back independently: "SDI 1" gives way to "Main", while the stored
    // "OP-59" is kept.
    QTest::newRow("group not allowed") << QVariant("SDI 1") << QVariant("OP-59") << false << "Main" << "OP-59";
}

// The stored defaults when offered (exact case), else the first entries; closed
// untouched, the dialog answers and stores what it shows.
void TestChooseAudiogroupDialog::preselection()
{
    QFETCH(QVariant, storedGroup);
    QFETCH(QVariant, storedType);
    QFETCH(bool, dontShow);
    QFETCH(QString, group);
    QFETCH(QString, type);
    // The setter is skipped for an invalid value, so that the first-run row really meets a store
    // without the key.
    if (storedGroup.isValid())
        g_Settings->setDefaultAudioGroup(storedGroup.toString());
    if (storedType.isValid())
        g_Settings->setDefaultLoudnessType(storedType.toString());
    g_Settings->setDontShowMeAgainChooseAudioGroup(dontShow);
    {
        // The inner scope destroys the dialog before the store is read, so the values checked
        // below are those that outlast it.
        ChooseAudiogroupDialog dialog(nullptr);
        QCOMPARE(groupBox(dialog)->currentText(), group);
        QCOMPARE(loudnessBox(dialog)->currentText(), type);
        QCOMPARE(checkBox(dialog)->isChecked(), dontShow);
        // Queued before exec(), which blocks; the step runs inside the dialog's event loop and
        // ends it.
        ModalScript steps({[](QWidget* window) { window->close(); }});
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.getAudioGroup(), group);
        QCOMPARE(dialog.getLoudnessType(), type);
    }
    QCOMPARE(stored("app/defaultAudioGroup").toString(), group);
    QCOMPARE(stored("app/defaultLoudnessType").toString(), type);
    QCOMPARE(stored("app/dontShowMeAgainChooseAudioGroup").toBool(), dontShow);
}

// Each activation and each change of the check box reaches the store while the dialog
// is still open.
void TestChooseAudiogroupDialog::choicesAreStoredAtOnce()
{
    ChooseAudiogroupDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Nothing is stored yet, so the box stands on "Main" (row 0) and Down moves it to row 1, the
    // name outside Latin-1. End then takes the type box from row 0 to its last row, "OP-59".
    QTest::keyClick(groupBox(dialog), Qt::Key_Down);
    QCOMPARE(dialog.getAudioGroup(), s_groups.at(2).name);
    QCOMPARE(stored("app/defaultAudioGroup").toString(), s_groups.at(2).name);
    QTest::keyClick(loudnessBox(dialog), Qt::Key_End);
    QCOMPARE(dialog.getLoudnessType(), QStringLiteral("OP-59"));
    QCOMPARE(stored("app/defaultLoudnessType").toString(), QStringLiteral("OP-59"));
    // The flag starts unset: the first click stores true, the second false. The third, below, sets
    // it again so that the reset has something to clear.
    checkBox(dialog)->click();
    QCOMPARE(stored("app/dontShowMeAgainChooseAudioGroup").toBool(), true);
    checkBox(dialog)->click();
    QCOMPARE(stored("app/dontShowMeAgainChooseAudioGroup").toBool(), false);
    // Set back on the configurator's settings page, the flag shows unchecked next time.
    checkBox(dialog)->click();
    g_Settings->resetDontShowMeAgain();
    // A second dialog is needed, because the first has already read the flag; this one takes it
    // from g_Settings after the reset.
    ChooseAudiogroupDialog next(nullptr);
    QVERIFY(!checkBox(next)->isChecked());
}

// The window's close button leaves the choices shown, which are applied and stored.
void TestChooseAudiogroupDialog::closeButtonKeepsTheShownChoices()
{
    {
        ChooseAudiogroupDialog dialog(nullptr);
        ModalScript steps({[this](QWidget* window) {
            auto* shown = static_cast<ChooseAudiogroupDialog*>(window);
            // End moves the group from "Main" to "Aux", and Down moves the type from "EBU R128" to
            // "ATSC A/85". Both keys go in before the close, within the same step.
            QTest::keyClick(groupBox(*shown), Qt::Key_End);
            QTest::keyClick(loudnessBox(*shown), Qt::Key_Down);
            window->close();
        }});
        // The result code is Rejected although the choices count, so a caller can't tell from it
        // whether they were applied.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(steps.seen(), QStringList{"Choose Audio Group."});
        QCOMPARE(dialog.getAudioGroup(), QStringLiteral("Aux"));
        QCOMPARE(dialog.getLoudnessType(), QStringLiteral("ATSC A/85"));
    }
    QCOMPARE(stored("app/defaultAudioGroup").toString(), QStringLiteral("Aux"));
    QCOMPARE(stored("app/defaultLoudnessType").toString(), QStringLiteral("ATSC A/85"));
}

// Without the menu plug-in both boxes stay empty and the stored values are the choices.
void TestChooseAudiogroupDialog::emptyListsKeepTheStoredValues()
{
    // Takes out the plug-in that init set up; dialogs built from here on have no lists to offer.
    OvConfTest::emptyPluginSlots();
    {
        ChooseAudiogroupDialog dialog(nullptr);
        QCOMPARE(groupBox(dialog)->count(), 0);
        // With neither a list nor a stored value, both getters answer an empty string.
        QCOMPARE(dialog.getAudioGroup(), QString());
        QCOMPARE(dialog.getLoudnessType(), QString());
    }
    g_Settings->setDefaultAudioGroup(QStringLiteral("Gone"));
    g_Settings->setDefaultLoudnessType(QStringLiteral("EBU R128"));
    ChooseAudiogroupDialog dialog(nullptr);
    QCOMPARE(loudnessBox(dialog)->count(), 0);
    // "Gone" is kept here, whereas the "stale defaults" row replaces it with "Main": without a
    // list there is nothing to check the stored name against.
    QCOMPARE(dialog.getAudioGroup(), QStringLiteral("Gone"));
    QCOMPARE(dialog.getLoudnessType(), QStringLiteral("EBU R128"));
}

void TestChooseAudiogroupDialog::screenshot()
{
    // Preselects the name outside Latin-1, so that the picture shows how the dialog draws it. The
    // picture is saved for looking at and not compared with another; the test fails only if the
    // window is not exposed or the file can't be saved.
    g_Settings->setDefaultAudioGroup(s_groups.at(2).name);
    ChooseAudiogroupDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().toImage().save(OvConfTest::artifactFolder("chooseaudiogroupdialog")
                                         + QStringLiteral("/dialog.png")));
}

QUILLON_TEST(TestChooseAudiogroupDialog)

} // namespace ChooseAudiogroupDialogTest

#include "tst_chooseaudiogroupdialog.moc"
