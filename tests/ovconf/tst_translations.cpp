#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/audiogroupsettings.h"
#include "ovconf/chooseaudiogroupdialog.h"
#include "ovconf/longtouchhintdialog.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/newconfiguration.h"
#include "ovconf/newpreset.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"
#include "ovconf/systemsettingsdialog.h"
#include "ovconf/translations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    // Set for an unfinished or vanished message.
    QString type;
};

QList<Message> messagesOf(const QString& path, QString* error)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("can't read ") + path;
        return messages;
    }
    QXmlStreamReader xml(&file);
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            message.context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QString extractedGermanCatalogue()
{
    return TestSupport::buildPath(OVCONF_EXTRACTED_GERMAN_TS);
}

// Punctuation, numbers, single letters: the same in every language.
bool isLanguageNeutral(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[^\\W\\d_]{2,}"));
    return !text.contains(word);
}

// The plug-ins' views: their texts come from the plug-in's own catalogue.
bool isPluginView(const QWidget* widget)
{
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        if (g_pInstruments[slot] && widget == g_pInstruments[slot]->GetWidget())
            return true;
    }
    return false;
}

// A widget hidden on purpose shows nothing, except a page of a tab or stack, hidden while
// another one is shown. A window never shown has its widgets hidden too, but not on purpose.
bool isWalked(const QWidget* widget)
{
    if (isPluginView(widget))
        return false;
    const bool hiddenOnPurpose = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    return !hiddenOnPurpose || qobject_cast<const QStackedWidget*>(widget->parentWidget());
}

// What a window shows in words: titles, labels, buttons, tool tips, tabs, list and view entries
// and place-holders, of the window and of every child that is not hidden on purpose, the
// plug-ins' views left out.
QStringList shownTexts(QWidget* window)
{
    QStringList texts{window->windowTitle(), window->toolTip()};
    QList<QWidget*> widgets{window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        bool walked = true;
        for (QWidget* w = child; w && w != window; w = w->parentWidget())
            walked = walked && isWalked(w);
        if (walked)
            widgets.append(child);
    }
    for (QWidget* widget : std::as_const(widgets)) {
        texts.append(widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.append(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.append(button->text());
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts.append(box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts.append(edit->placeholderText());
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        }
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                texts.append(list->itemText(i));
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            for (int i = 0; i < view->model()->rowCount(); ++i)
                texts.append(view->model()->index(i, 0).data().toString());
        }
    }
    return texts;
}

} // namespace

// The configurator's catalogue: every text of its code and forms translated into German,
// and every text its windows and dialogs show in German taken from the catalogue.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void germanCatalogueIsComplete();
    void germanWindowsShowOnlyCatalogueTexts_data();
    void germanWindowsShowOnlyCatalogueTexts();

private:
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
};

void TestTranslations::init()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    g_bFullScreenMode = false;
    OvConfTest::startSettings();
    g_Settings->setLanguage(QStringLiteral("de"));
    installTranslators(languageFolder(QStringLiteral("de")));
}

void TestTranslations::cleanup()
{
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    for (QTranslator* translator : {&g_myappTranslator, &g_qtTranslator, &g_pravikTranslator})
        QCoreApplication::removeTranslator(translator);
    m_bundle.reset();
    m_home.reset();
}

// The catalogue as the build extracts it from the code: none unfinished or empty, and
// each keeps the placeholders of its source.
void TestTranslations::germanCatalogueIsComplete()
{
    QString error;
    const QList<Message> messages = messagesOf(extractedGermanCatalogue(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(messages.size() > 100);
    QStringList faults;
    for (const Message& message : messages) {
        const bool placeholdersKept =
            !message.source.contains(QLatin1String("%1")) || message.translation.contains(QLatin1String("%1"));
        if (!message.type.isEmpty() || message.translation.isEmpty() || !placeholdersKept)
            faults.append(message.context + QLatin1Char('/') + message.source + QLatin1Char(' ') + message.type);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestTranslations::germanWindowsShowOnlyCatalogueTexts_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"main window, presets", "main window, instruments", "system settings", "new preset",
                               "duplicate preset", "new configuration", "choose audio group", "audio group settings",
                               "touch and hold hint"})
        QTest::newRow(window) << window;
}

// Each window and dialog of the configurator, made while the German catalogues are in
// force: every text it shows is a translation of the catalogue (or the same in every
// language, or a configuration's or the program's name). A text the code shows without
// marking it, or one the catalogue lacks, shows up here in English.
void TestTranslations::germanWindowsShowOnlyCatalogueTexts()
{
    QFETCH(QString, window);
    QString error;
    QSet<QString> german;
    for (const Message& message : messagesOf(extractedGermanCatalogue(), &error))
        german.insert(message.translation);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    m_window->setPresetTab();
    const std::map<QString, std::function<QWidget*()>> makers{
        {QStringLiteral("main window, presets"), [this] { return m_window.get(); }},
        {QStringLiteral("main window, instruments"),
         [this] {
             m_window->setInstrumentTab();
             return m_window.get();
         }},
        {QStringLiteral("system settings"), [this] { return new SystemSettingsDialog(m_window.get()); }},
        {QStringLiteral("new preset"),
         [this] { return new NewPreset(NewPreset::tr("New Preset"), true, true, m_window.get()); }},
        {QStringLiteral("duplicate preset"), [this] { return new NewPreset(QStringLiteral("P-01"), m_window.get()); }},
        {QStringLiteral("new configuration"), [this] { return new NewConfiguration(m_window.get()); }},
        {QStringLiteral("choose audio group"), [this] { return new ChooseAudiogroupDialog(m_window.get()); }},
        {QStringLiteral("audio group settings"),
         [this] { return new AudioGroupSettings(m_window.get(), QStringLiteral("AES 1")); }},
        {QStringLiteral("touch and hold hint"), [this] { return new LongTouchHintDialog(m_window.get()); }},
    };
    QWidget* shown = makers.at(window)();
    QStringList english;
    for (const QString& text : shownTexts(shown)) {
        // A stored configuration's entry: the prefix is the selector's, the rest a name.
        const bool configuration = text.startsWith(g_ConfigurationPrefix);
        const QString shown = configuration ? g_ConfigurationPrefix : text;
        const bool named = !appTitle.isEmpty() && text.startsWith(appTitle);
        if (!shown.isEmpty() && !named && !isLanguageNeutral(shown) && !german.contains(shown))
            english.append(text);
    }
    if (shown != m_window.get())
        delete shown;
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
}

QUILLON_TEST(TestTranslations)
#include "tst_translations.moc"
