/*
 * Builds MultiControlWidget over a temporary configuration root and checks the entries of its
 * list, the state of its buttons and its painted look. init() prepares the folders and points
 * g_App at them with "Live" as the current configuration. The selector takes up this state when it
 * is constructed and again when its list opens, so the tests first change the disk, the fake
 * volume, the translators or g_App and then construct a selector or call showPopup(). entries()
 * turns the list into plain texts for comparison, and the grabbed pictures are saved as artifacts
 * besides being measured.
 */
#include "fakemeter.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/mainovconfwindow.h"
#include "ovconf/multicontrolwidget.h"
#include "ovconf/mycombobox.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/settings.h"
#include "ovconf/translations.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Put in for a separator's text, so that its position can be compared along with the other
// entries.
const QString s_separator = QStringLiteral("<separator>");

QStringList entries(const MultiControlWidget& selector)
{
    QStringList texts;
    const MyComboBox* list = selector.getComboBox();
    for (int i = 0; i < list->count(); ++i) {
        // QComboBox::insertSeparator() marks its row with this accessible description; the item
        // text alone would not tell a separator from an empty entry.
        const bool separator = list->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        texts.append(separator ? s_separator : list->itemText(i));
    }
    return texts;
}

// The colour in the middle of the upload button's arrow.
QColor uploadArrowColour(const QImage& shot)
{
    // 305 is the left edge of the upload button and 49 half of its 99 px width, which gives x =
    // 354. These are pixels of the image and match widget coordinates only at a device pixel ratio
    // of 1.
    return shot.pixelColor(305 + 49, 50);
}

} // namespace

// The configuration selector: its list of configurations, the meter and the actions,
// rebuilt on every opening, and its two buttons.
class TestMultiControlWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entriesFollowTheMeter_data();
    void entriesFollowTheMeter();
    void openingRebuildsTheListAndKeepsTheShownEntry();
    void missingRootListsTheWorkingConfigurationAndTheActions_data();
    void missingRootListsTheWorkingConfigurationAndTheActions();
    void uploadButtonIsFlatWhileNothingWaits();
    void popupShowsEveryEntryWhole_data();
    void popupShowsEveryEntryWhole();
    void geometryStylesAndTooltips();
    void textsComeFromTheCatalogue();

private:
    // Usable only between init() and cleanup(), while m_dir exists.
    QString root() const { return m_dir->path() + QStringLiteral("/Configurations"); }

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMultiControlWidget::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid());
    OvConfTest::startSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    // Two configurations that must be listed and a hidden folder that must not.
    for (const char* folder : {"Studio", "Live", ".hidden"})
        QVERIFY(QDir().mkpath(root() + QLatin1Char('/') + QLatin1String(folder)));
    // A plain file in the root must not be listed either; it also serves as the root that is no
    // folder in the "a file" row of the missing root test.
    QVERIFY(TestSupport::writeFile(root() + QStringLiteral("/notes.xml"), "not a configuration"));
    g_App->setConfigRootPath(root());
    // A configuration below the root is given by its name and false; the meter's own folder is
    // given by its path and true, as in entriesFollowTheMeter().
    g_App->setCurrentConfigPath(QStringLiteral("Live"), false);
}

void TestMultiControlWidget::cleanup()
{
    m_dir.reset();
    m_bundle.reset();
    m_home.reset();
}

void TestMultiControlWidget::entriesFollowTheMeter_data()
{
    QTest::addColumn<bool>("meter");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no meter") << false << "Live" << "Config: Live";
    QTest::newRow("meter, stored configuration current") << true << "Live" << "Config: Live";
    // "meter" is replaced by the volume's path in the test, because the volume does not exist yet
    // when the rows are made.
    QTest::newRow("meter, its configuration current") << true << "meter" << "OV5 on USB";
    // The star means that no particular configuration is expected: the file system decides which
    // folder comes first, so the test checks for index 0 instead of a text.
    QTest::newRow("no meter, nothing current") << false << "" << "Config: *";
}

// With the meter "OV5 on USB" comes first and "Save current configuration on OV5."
// last; folders are listed as the file system gives them, hidden ones and files left
// out. At construction the loaded configuration's entry is shown.
void TestMultiControlWidget::entriesFollowTheMeter()
{
    QFETCH(bool, meter);
    QFETCH(QString, current);
    QFETCH(QString, shown);
    // Mounted from the start, so only the rows without a meter need a call. It has to be settled
    // before the selector is constructed, which is when the list is first filled.
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    if (!meter)
        QVERIFY(volume.unmount());
    if (current == QLatin1String("meter"))
        g_App->setCurrentConfigPath(volume.configfs(), true);
    else
        g_App->setCurrentConfigPath(current, false);

    MultiControlWidget selector(nullptr, nullptr);
    QStringList texts = entries(selector);
    // Taking the meter's entry off the front leaves the folders at 0 and 1 and the separator at 2
    // in both cases.
    if (meter)
        QCOMPARE(texts.takeFirst(), QStringLiteral("OV5 on USB"));
    QStringList folders = texts.mid(0, 2);
    // Sorted for the comparison only, as the order of the folders is not fixed.
    folders.sort();
    QCOMPARE(folders, QStringList({"Config: Live", "Config: Studio"}));
    QStringList actions{s_separator, "New Configuration...", "Save Configuration as..."};
    if (meter)
        actions.append(QStringLiteral("Save current configuration on OV5."));
    // Compares everything that remains, so a hidden folder or a file in the list would fail here
    // by shifting the actions. In all there are 7 entries with the meter and 5 without.
    QCOMPARE(texts.mid(2), actions);
    // Checked without a meter too: both texts are set even when their entries are not in the list.
    QCOMPARE(g_isOv5OnUsb, QStringLiteral("OV5 on USB"));
    QCOMPARE(g_SaveCurrentConfigurationOnDevice, QStringLiteral("Save current configuration on OV5."));
    if (shown.endsWith(QLatin1Char('*')))
        QCOMPARE(selector.getComboBox()->currentIndex(), 0);
    else
        QCOMPARE(selector.getComboBoxString(), shown);
    // The entries carry no user data, so the text is what identifies them. The separator's mark is
    // stored under another role and does not count here.
    for (int i = 0; i < selector.getComboBox()->count(); ++i)
        QVERIFY(!selector.getComboBox()->itemData(i).isValid());
}

// Every opening rebuilds the list: a folder made outside the program appears, the meter
// comes and goes, the shown entry stays while it exists and the working folder's
// configuration is shown when it has gone, also from a root that holds no folder of
// its name.
void TestMultiControlWidget::openingRebuildsTheListAndKeepsTheShownEntry()
{
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid() && volume.unmount());
    MultiControlWidget selector(nullptr, nullptr);
    selector.show();
    MyComboBox* list = selector.getComboBox();
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Config: Live"));

    QVERIFY(QDir().mkpath(root() + QStringLiteral("/Made Outside")));
    QVERIFY(volume.mount());
    list->showPopup();
    QVERIFY(entries(selector).contains(QStringLiteral("Config: Made Outside")));
    QCOMPARE(entries(selector).first(), QStringLiteral("OV5 on USB"));
    // The meter's entry now stands in front, so "Live" has moved down by at least one place; the
    // choice is kept by its text and not by its index.
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Config: Live"));
    list->hidePopup();

    // With the meter and three folders this entry has index 6. After the unmount it has index 5,
    // and it must still be the one shown.
    list->setCurrentIndex(list->findText(QStringLiteral("Save Configuration as...")));
    QVERIFY(volume.unmount());
    list->showPopup();
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Save Configuration as..."));
    QVERIFY(!entries(selector).contains(QStringLiteral("OV5 on USB")));
    list->hidePopup();

    selector.setComboBoxToItem(QStringLiteral("Config: Studio"));
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Config: Studio"));
    // Differs from an existing entry by case only. It matches nothing, and a text that is not
    // found leaves the selection as it was.
    selector.setComboBoxToItem(QStringLiteral("config: live"));
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Config: Studio"));
    // Removes the folder of the entry that is shown, so the next opening cannot keep it and falls
    // back to the current configuration, "Live".
    QVERIFY(QDir(root() + QStringLiteral("/Studio")).removeRecursively());
    list->showPopup();
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Config: Live"));
    QVERIFY(!entries(selector).contains(QStringLiteral("Config: Studio")));
    list->hidePopup();

    const QString otherRoot = m_dir->path() + QStringLiteral("/Other");
    QVERIFY(QDir().mkpath(otherRoot + QStringLiteral("/Archive")));
    // Only the root changes; the current configuration is still "Live", which has no folder here
    // and is listed all the same.
    g_App->setConfigRootPath(otherRoot);
    list->showPopup();
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Config: Live"));
    // Only one folder is on the disk, so the order is known and needs no sorting.
    QCOMPARE(entries(selector).mid(0, 2), (QStringList{"Config: Archive", "Config: Live"}));
    list->hidePopup();
}

void TestMultiControlWidget::popupShowsEveryEntryWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
}

// The opened list is as wide as its widest entry ("Save current configuration on OV5."
// and its German text are wider than the selector).
void TestMultiControlWidget::popupShowsEveryEntryWhole()
{
    QFETCH(QString, language);
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    // Has to come before the selector, which takes its texts when it is constructed.
    installTranslators(languageFolder(language));
    QWidget picture;
    picture.resize(420, 130);
    // Owned by picture, which deletes it at the end of the test.
    auto* selector = new MultiControlWidget(&picture, nullptr);
    picture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    selector->getComboBox()->showPopup();
    QAbstractItemView* view = selector->getComboBox()->view();
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->window()->grab().save(OvConfTest::artifactFolder("popupShowsEveryEntryWhole") + QLatin1Char('/')
                                        + language + QStringLiteral(".png")));
    // Collects the texts of all entries that are too narrow, so that a failure names them
    // together.
    QStringList cut;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // An entry whose preferred width exceeds the viewport would be cut off or shortened when
        // painted.
        if (view->sizeHintForIndex(index).width() > view->viewport()->width())
            cut.append(index.data().toString());
    }
    selector->getComboBox()->hidePopup();
    // Taken off before the two checks below, since a failing check returns at once and would leave
    // the language installed for later tests.
    for (QTranslator* translator : {&g_myappTranslator, &g_qtTranslator, &g_pravikTranslator})
        QCoreApplication::removeTranslator(translator);
    // Makes sure that the long entry was among those measured; without the meter's entries the
    // width check would prove less.
    QVERIFY(entries(*selector).contains(g_SaveCurrentConfigurationOnDevice));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Without a root to list, the working folder's configuration and the actions remain.
void TestMultiControlWidget::missingRootListsTheWorkingConfigurationAndTheActions_data()
{
    QTest::addColumn<QString>("root");
    // The rows are made before init() creates the temporary folder, so the path is filled in by
    // the test.
    QTest::newRow("missing") << "{dir}/none";
    QTest::newRow("a file") << "{dir}/Configurations/notes.xml";
    QTest::newRow("not set") << "";
}

void TestMultiControlWidget::missingRootListsTheWorkingConfigurationAndTheActions()
{
    QFETCH(QString, root);
    root.replace(QLatin1String("{dir}"), m_dir->path());
    g_App->setConfigRootPath(root);
    MultiControlWidget selector(nullptr, nullptr);
    const QStringList texts = entries(selector);
    // "Live" is listed although no folder of that name can be found from this root: the entry
    // comes from the current configuration.
    QCOMPARE(texts, QStringList({"Config: Live", s_separator, "New Configuration...", "Save Configuration as..."}));
    QCOMPARE(selector.getComboBoxString(), QStringLiteral("Config: Live"));
}

// Grey with nothing to upload, in colour once the plug-in saved a change; the settings
// store's signal drives it.
void TestMultiControlWidget::uploadButtonIsFlatWhileNothingWaits()
{
    // Set before the selector is constructed, so that it starts with nothing to upload whatever
    // state the settings were left in.
    g_Settings->setSaveState(false);
    MultiControlWidget selector(nullptr, nullptr);
    QVERIFY(selector.getUploadButton()->isFlat());
    const QImage grey = selector.grab().toImage();
    g_Settings->setSaveState(true);
    // No event loop runs between the call and this check, so the button has to follow the signal
    // directly.
    QVERIFY(!selector.getUploadButton()->isFlat());
    const QImage colour = selector.grab().toImage();
    g_Settings->setSaveState(false);
    QVERIFY(selector.getUploadButton()->isFlat());

    const QString folder = OvConfTest::artifactFolder("uploadButtonIsFlatWhileNothingWaits");
    QVERIFY(grey.save(folder + QStringLiteral("/saved.png")) && colour.save(folder + QStringLiteral("/unsaved.png")));
    const QColor greyArrow = uploadArrowColour(grey);
    const QColor colourArrow = uploadArrowColour(colour);
    // The coloured arrow must be strong in red and weak in blue. For the grey one, red and blue
    // may differ by at most 15: 180 and 170 would pass, 180 and 160 would not.
    QVERIFY2(colourArrow.red() > 200 && colourArrow.blue() < 120, qPrintable(colourArrow.name()));
    QVERIFY2(qAbs(greyArrow.red() - greyArrow.blue()) < 16, qPrintable(greyArrow.name()));

    // Here the change is already waiting when the second selector is constructed. No signal will
    // tell it so, and it has to read the state itself.
    g_Settings->setSaveState(true);
    MultiControlWidget unsavedAtStart(nullptr, nullptr);
    QVERIFY(!unsavedAtStart.getUploadButton()->isFlat());
}

void TestMultiControlWidget::geometryStylesAndTooltips()
{
    // Makes the upload button appear in colour in the saved picture.
    g_Settings->setSaveState(true);
    // On the main window's picture, as the window places it.
    QWidget picture;
    // A known colour behind the selector, which the pixel check below looks for.
    picture.setStyleSheet(QStringLiteral("QWidget{background-color: rgb(20, 20, 20);}"));
    picture.resize(420, 130);
    MultiControlWidget& selector = *new MultiControlWidget(&picture, nullptr);
    selector.move(8, 8);
    // The parts adjoin without gaps: 99 + 206 + 99 = 404, which puts the list at x = 99 and the
    // upload button at x = 305.
    QCOMPARE(selector.size(), QSize(404, 115));
    QCOMPARE(selector.getSettingsButton()->geometry(), QRect(0, 0, 99, 115));
    QCOMPARE(selector.getComboBox()->geometry(), QRect(99, 0, 206, 115));
    QCOMPARE(selector.getUploadButton()->geometry(), QRect(305, 0, 99, 115));
    QCOMPARE(selector.getSettingsButton()->toolTip(), QStringLiteral("Settings for the OV5 and the Pravik PK2."));
    QCOMPARE(selector.getUploadButton()->toolTip(),
             QStringLiteral("Press the upload button to save and commit your configuration."));
    QVERIFY(selector.getComboBox()->toolTip().isEmpty());
    QVERIFY(selector.getSettingsButton()->text().isEmpty() && selector.getUploadButton()->text().isEmpty());
    QCOMPARE(selector.styleSheet(), QStringLiteral("MultiControlWidget{background: rgb(255,0,0);image:none;}"));
    const QList<QPair<QWidget*, QString>> styled{{selector.getSettingsButton(), "sysbutton.qss"},
                                                 {selector.getComboBox(), "combobox.qss"},
                                                 {selector.getUploadButton(), "uploadButton.qss"}};
    for (const auto& [widget, file] : styled) {
        const QByteArray expected = TestSupport::readFile(defaultPath + QStringLiteral("Res/") + file);
        // Keeps the comparisons below from succeeding with an empty text on both sides, as a file
        // that could not be read might give.
        QVERIFY2(expected.contains("SystemButtons/"), qPrintable(file));
        // The widget's style, the file in the bundle and the compiled-in copy must be the same
        // text, so a change to one of the files has to be made in both places.
        QCOMPARE(widget->styleSheet(), QString::fromUtf8(expected));
        QCOMPARE(TestSupport::readFile(QStringLiteral(":/styles/Res/") + file), expected);
    }
    // Every picture the style sheets name is in the compiled-in collection.
    for (const char* button : {"sys", "cmb", "upl"}) {
        for (const char* state : {"SystemBtn", "SystemBtnHigh", "SystemBtnDwn", "SystemBtnDwnHigh"})
            QVERIFY(!QImage(QStringLiteral(":/images/Res/SystemButtons/%1_%2.png").arg(state, button)).isNull());
    }
    // Only the upload button has a grey picture, for the time when nothing waits.
    QVERIFY(!QImage(QStringLiteral(":/images/Res/SystemButtons/SystemBtn_upl_gray.png")).isNull());

    picture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    const QString folder = OvConfTest::artifactFolder("geometryStylesAndTooltips");
    // Grabbed through the parent, so that its background is in the image; pixel (1, 1) of the shot
    // is (9, 9) of the picture, as the selector sits at (8, 8).
    const QImage shot = picture.grab(selector.geometry()).toImage();
    QCOMPARE(shot.size(), QSize(404, 115));
    QVERIFY(shot.save(folder + QStringLiteral("/selector.png")));
    // The selector's own red background is never painted: the picture shows between
    // the buttons.
    QCOMPARE(shot.pixelColor(1, 1), QColor(20, 20, 20));
    selector.getComboBox()->showPopup();
    QAbstractItemView* view = selector.getComboBox()->view();
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->window()->grab().save(folder + QStringLiteral("/popup.png")));
    // Items padded by 10 px, 9 px above and below.
    QVERIFY2(view->visualRect(view->model()->index(0, 0)).height() >= 28,
             qPrintable(QString::number(view->visualRect(view->model()->index(0, 0)).height())));
    selector.getComboBox()->hidePopup();
}

void TestMultiControlWidget::textsComeFromTheCatalogue()
{
    // Mounted, so that the two entries that depend on the meter are in the list and their
    // translations are checked too.
    FakeMeter::Volume volume;
    QVERIFY(volume.isValid());
    installTranslators(languageFolder(QStringLiteral("de")));
    MultiControlWidget selector(nullptr, nullptr);
    const QStringList texts = entries(selector);
    // The texts have been copied by now. The translators are removed before the first comparison,
    // so a failure cannot carry German over into other tests.
    for (QTranslator* translator : {&g_myappTranslator, &g_qtTranslator, &g_pravikTranslator})
        QCoreApplication::removeTranslator(translator);
    QCOMPARE(texts.first(), QStringLiteral("OV5 an USB"));
    // The last three of 7 entries, from index 4 on; this leaves out the separator and the folders,
    // whose order is not fixed.
    QCOMPARE(texts.mid(texts.size() - 3),
             QStringList({"Neue Konfiguration...", "Konfiguration speichern unter...",
                          "Aktuelle Konfiguration auf dem OV5 speichern."}));
    // Still German with the translators gone, because the tooltip was set at construction; the
    // same holds for the global text below.
    QCOMPARE(selector.getSettingsButton()->toolTip(), QStringLiteral("Einstellungen für den OV5 und den Pravik PK2."));
    QCOMPARE(g_NewConfiguration, QStringLiteral("Neue Konfiguration..."));
}

QUILLON_TEST(TestMultiControlWidget)
#include "tst_multicontrolwidget.moc"
