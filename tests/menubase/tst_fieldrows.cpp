/*
 * Calls the field builders of MenuScreen one by one and checks the editor each makes, where its
 * button goes, what opens during the build and whether a change rebuilds the page. One table maps
 * a builder's name to its call and to the setting whose focus opens the field; the rows of the
 * main test carry the same names as tags, so a tag alone finds both. Each test makes its own
 * BuilderScope, which sets up the frame, palettes, scales and settings and then shows a page built
 * from such calls. A rebuild replaces the page's widgets, so the tests fetch buttons and rows from
 * the page again after every step that may rebuild. Further tests cover row sharing, the missing
 * main content, a focus without a field, a complete network page, repeated builds and screenshots.
 */
#include "allbuildersdemopage.h"
#include "allbuilderssettings.h"
#include "fieldpagetest.h"
#include "keyboardtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/activefieldmenu.h"
#include "menubase/activefieldsmenu.h"
#include "menubase/attributeidentifiercoloredit.h"
#include "menubase/attributeinstrumentcoloredit.h"
#include "menubase/boolonoffmenu.h"
#include "menubase/colorfieldmenu.h"
#include "menubase/colorfieldsmenu.h"
#include "menubase/colorsmenu.h"
#include "menubase/enumitemlistmenu.h"
#include "menubase/expandingspacer.h"
#include "menubase/intlistmenu.h"
#include "menubase/intmenuitem.h"
#include "menubase/labeledbutton.h"
#include "menubase/leftlabel.h"
#include "menubase/numbereditmenu.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/stringlistmenu.h"
#include "menubase/subtitle.h"
#include "menubase/textmenuitem.h"
#include "utility/scalemanager.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

// Named, not anonymous: the test area is compiled in unity batches.
namespace FieldRowsTest {

using Harness = TestSupport::MenuTestHarness;
using Row = FieldPage::Row;

// Where a field goes.
enum Shape {
    // A labelled row in the main content.
    FullWidth,
    // A plain button in the current row.
    Compact,
    // A labelled row in the current row.
    LabelledInRow,
};

// One builder call on the settings, and the setting whose focus opens it.
struct BuilderCall
{
    // Returns the button the builder made, which the page keeps for the test to inspect. The
    // settings come in as an argument, so one table serves the fresh settings of every test.
    std::function<MenuButton*(MenuScreen*, AllBuildersSettings&)> build;
    // Names the attribute to hand to the page as its focus. It gives null for a builder without a
    // setting, as for addInfoButton.
    std::function<Attribute*(AllBuildersSettings&)> focus;
};

// Every builder that returns a field button, by the name the test rows use.
const std::map<QString, BuilderCall>& builderCalls()
{
    using S = AllBuildersSettings;
    using P = MenuScreen;
    // The keys must match the row tags in everyBuilder_data() letter for letter, because the
    // lookups use at(), which throws on an unknown name. The table is static and built on the
    // first call, and its lambdas capture nothing, so it holds no pointer into a test's settings.
    static const std::map<QString, BuilderCall> calls{
        {"addField(Bool)", {[](P* p, S& s) { return p->addField(&s.automatic, "on", "off"); },
                            [](S& s) -> Attribute* { return &s.automatic; }}},
        {"addCompactFieldRow(Bool)", {[](P* p, S& s) { return p->addCompactFieldRow(&s.hold, "on", "off"); },
                                      [](S& s) -> Attribute* { return &s.hold; }}},
        {"addField(String, values)", {[](P* p, S& s) { return p->addField(&s.mode, s.modes, false, 3); },
                                      [](S& s) -> Attribute* { return &s.mode; }}},
        {"addField(String, values), rebuilding", {[](P* p, S& s) { return p->addField(&s.mode, s.modes, true, 1); },
                                                  [](S& s) -> Attribute* { return &s.mode; }}},
        {"addScaleField", {[](P* p, S& s) { return p->addScaleField(&s.scale, {"Tst1", "Tst2"}, true, 3); },
                           [](S& s) -> Attribute* { return &s.scale; }}},
        {"addCompactFieldRow(String, values)",
         {[](P* p, S& s) { return p->addCompactFieldRow(&s.source, s.sources, true); },
          [](S& s) -> Attribute* { return &s.source; }}},
        {"addCompactScaleFieldRow",
         {[](P* p, S& s) { return p->addCompactScaleFieldRow(&s.compactScale, {"Tst1", "Tst2"}, false); },
          [](S& s) -> Attribute* { return &s.compactScale; }}},
        {"addCompactFieldRow(AudioGroup)",
         {[](P* p, S& s) { return p->addCompactFieldRow(&s.drums.group, &s.channels, s.drums.combinations); },
          [](S& s) -> Attribute* { return &s.channels; }}},
        {"addField<T>(values)", {[](P* p, S& s) { return p->addField(&s.alarm, s.someLevels, false); },
                                 [](S& s) -> Attribute* { return &s.alarm; }}},
        {"addCompactFieldRow<T>(values)", {[](P* p, S& s) { return p->addCompactFieldRow(&s.limit, s.someLevels, true); },
                                           [](S& s) -> Attribute* { return &s.limit; }}},
        {"addField<T>", {[](P* p, S& s) { return p->addField(&s.level, false); },
                         [](S& s) -> Attribute* { return &s.level; }}},
        {"addField<T>, rebuilding", {[](P* p, S& s) { return p->addField(&s.level, true); },
                                     [](S& s) -> Attribute* { return &s.level; }}},
        {"addCompactFieldRow<T>", {[](P* p, S& s) { return p->addCompactFieldRow(&s.speed); },
                                   [](S& s) -> Attribute* { return &s.speed; }}},
        {"addCompactFieldRow<T>(rebuild)", {[](P* p, S& s) { return p->addCompactFieldRow(&s.range, true); },
                                            [](S& s) -> Attribute* { return &s.range; }}},
        {"addCompactFieldRow<T>(no rebuild)", {[](P* p, S& s) { return p->addCompactFieldRow(&s.range, false); },
                                               [](S& s) -> Attribute* { return &s.range; }}},
        {"addField(String, Keyboard)", {[](P* p, S& s) { return p->addField(&s.deviceName, Keyboard::TypeText); },
                                        [](S& s) -> Attribute* { return &s.deviceName; }}},
        {"addCompactFieldRow(String, Keyboard)",
         {[](P* p, S& s) { return p->addCompactFieldRow(&s.presetName, Keyboard::TypeFileName); },
          [](S& s) -> Attribute* { return &s.presetName; }}},
        {"addIpField", {[](P* p, S& s) { return p->addIpField(&s.address); },
                        [](S& s) -> Attribute* { return &s.address; }}},
        {"addNumericField", {[](P* p, S& s) { return p->addNumericField(&s.port, true); },
                             [](S& s) -> Attribute* { return &s.port; }}},
        {"addField(int)", {[](P* p, S& s) { return p->addField(&s.volume); },
                           [](S& s) -> Attribute* { return &s.volume; }}},
        {"addCompactFieldRow(int)", {[](P* p, S& s) { return p->addCompactFieldRow(&s.delay, true); },
                                     [](S& s) -> Attribute* { return &s.delay; }}},
        {"addField(float)", {[](P* p, S& s) { return p->addField(&s.gain, 0.5f, false); },
                             [](S& s) -> Attribute* { return &s.gain; }}},
        {"addCompactFieldRow(float)", {[](P* p, S& s) { return p->addCompactFieldRow(&s.trim, 0.5f, false); },
                                       [](S& s) -> Attribute* { return &s.trim; }}},
        {"addField(IdentifierColor)", {[](P* p, S& s) { return p->addField(&s.groupColor); },
                                       [](S& s) -> Attribute* { return &s.groupColor; }}},
        {"addField(InstrumentColor)", {[](P* p, S& s) { return p->addField(&s.needleColor); },
                                       [](S& s) -> Attribute* { return &s.needleColor; }}},
        {"addColorsButtonRow", {[](P* p, S& s) { return p->addColorsButtonRow(s.ranges, "Ranges", "Low to top"); },
                                [](S& s) -> Attribute* { return s.ranges.at(2); }}},
        {"addActiveField", {[](P* p, S& s) { return p->addActiveField(&s.barSetting, "Active Bars", nullptr); },
                            [](S& s) -> Attribute* {
                                // The focus that opens this field is not barSetting, which the
                                // builder receives, but the enabled switch of the first bar in
                                // bars.
                                return s.bars.getBarAttributes().at(0)->getBargraphEnabledAttribute();
                            }}},
        {"addCompactActiveFieldRow(BarConfig)",
         {[](P* p, S& s) { return p->addCompactActiveFieldRow(&s.stereoSetting, "Stereo", nullptr); },
          [](S& s) -> Attribute* { return s.stereoBars.getBarAttributes().at(0)->getBargraphEnabledAttribute(); }}},
        {"addCompactActiveFieldRow(fields)",
         {[](P* p, S& s) { return p->addCompactActiveFieldRow(&s.readouts, "Readouts", false); },
          [](S& s) -> Attribute* { return s.readouts.at(0)->getEnabledAttribute(); }}},
        {"addActiveFieldRow(fields)",
         {[](P* p, S& s) { return p->addActiveFieldRow(&s.graphSwitches, "One Graph", true); },
          [](S& s) -> Attribute* { return s.graphSwitches.at(0)->getEnabledAttribute(); }}},
        {"addCompactActiveFieldRow(colour fields)",
         {[](P* p, S& s) { return p->addCompactActiveFieldRow(&s.graphs, "Graph Colors"); },
          [](S& s) -> Attribute* { return s.graphs.at(0).colors->at(0); }}},
        {"addActiveFieldRow(colour fields)", {[](P* p, S& s) { return p->addActiveFieldRow(&s.graphs, "Graphs"); },
                                              [](S& s) -> Attribute* { return s.graphs.at(0).colors->at(0); }}},
        {"addColorField", {[](P* p, S& s) { return p->addColorField(&s.barSetting); },
                           [](S& s) -> Attribute* {
                               // Uses the same first bar as addActiveField, but its colour index
                               // instead of its enabled switch: the colour field has to open on a
                               // colour, not on the switch.
                               return s.bars.getBarAttributes().at(0)->getNormalColorIndexAttribute();
                           }}},
        {"addCompactColorFieldRow", {[](P* p, S& s) { return p->addCompactColorFieldRow(&s.stereoSetting); },
                                     [](S& s) -> Attribute* {
                                         // The stereo counterpart of addColorField: here too the
                                         // focus is the colour index of the first bar, taken from
                                         // stereoBars.
                                         return s.stereoBars.getBarAttributes().at(0)->getNormalColorIndexAttribute();
                                     }}},
        {"addInfoButton", {[](P* p, S&) { return p->addInfoButton("Serial Number", "OV5-00042"); },
                           [](S&) -> Attribute* { return nullptr; }}},
    };
    return calls;
}

// The editor's class by its name; "none" without one.
QString editorClass(Event* editor)
{
    // The first match wins, and dynamic_cast also accepts derived classes, so a class derived from
    // another in this list has to stand before its base. The enum entry matches only menus over
    // DemoLevel; a menu over another enum would come out as "unknown".
    static const std::vector<std::pair<QString, std::function<bool(Event*)>>> classes{
        {"BoolOnOffMenu", [](Event* e) { return dynamic_cast<BoolOnOffMenu*>(e) != nullptr; }},
        {"StringListMenu", [](Event* e) { return dynamic_cast<StringListMenu*>(e) != nullptr; }},
        {"IntListMenu", [](Event* e) { return dynamic_cast<IntListMenu*>(e) != nullptr; }},
        {"EnumItemListMenu", [](Event* e) { return dynamic_cast<MenuScreen::EnumItemListMenu<DemoLevel>*>(e); }},
        {"TextMenuItem", [](Event* e) { return dynamic_cast<TextMenuItem*>(e) != nullptr; }},
        {"IntMenuItem", [](Event* e) { return dynamic_cast<IntMenuItem*>(e) != nullptr; }},
        {"NumberEditMenu<int>", [](Event* e) { return dynamic_cast<NumberEditMenu<int>*>(e) != nullptr; }},
        {"NumberEditMenu<float>", [](Event* e) { return dynamic_cast<NumberEditMenu<float>*>(e) != nullptr; }},
        {"AttributeIdentifierColorEdit",
         [](Event* e) { return dynamic_cast<AttributeIdentifierColorEdit*>(e) != nullptr; }},
        {"AttributeInstrumentColorEdit",
         [](Event* e) { return dynamic_cast<AttributeInstrumentColorEdit*>(e) != nullptr; }},
        {"ColorsMenu", [](Event* e) { return dynamic_cast<ColorsMenu*>(e) != nullptr; }},
        {"ActiveFieldMenu", [](Event* e) { return dynamic_cast<ActiveFieldMenu*>(e) != nullptr; }},
        {"ActiveFieldsMenu", [](Event* e) { return dynamic_cast<ActiveFieldsMenu*>(e) != nullptr; }},
        {"ColorFieldsMenu", [](Event* e) { return dynamic_cast<ColorFieldsMenu*>(e) != nullptr; }},
        {"ColorFieldMenu", [](Event* e) { return dynamic_cast<ColorFieldMenu*>(e) != nullptr; }},
    };
    // Without this check a null editor would fail every cast and be reported as "unknown", and the
    // info button's row, which expects "none", could not tell a missing editor from an unlisted
    // one.
    if (!editor)
        return QStringLiteral("none");
    for (const auto& entry : classes) {
        if (entry.second(editor))
            return entry.first;
    }
    // No row expects this name, so an editor class that is not in the list fails the comparison
    // and shows up in its message.
    return QStringLiteral("unknown");
}

// The settings an open editor shows it was given: choices per row; the number slider's
// step, number and off; the keyboard's last row; whether the active-field pane has its
// all-active checkbox.
QString describeSettings(Event* editor, MenuScreen* page)
{
    // The on/off, string, integer and enum choices are all read through their common base, so one
    // branch covers every row that expects a perRow value.
    if (auto* list = dynamic_cast<MenuItemList*>(editor))
        return QStringLiteral("perRow=%1").arg(list->getItemsPerRow());
    // NumberEdit is the common base of the int and float editors. The step is widened to double so
    // that both print alike: 1 becomes "step=1" and 0.5f becomes "step=0.5". The two flags go
    // through int to read as 0 or 1.
    if (auto* number = dynamic_cast<NumberEdit*>(editor)) {
        const NumberSliderInfo& info = number->getInfo();
        return QStringLiteral("step=%1 number=%2 off=%3")
            .arg(double(info.getStep()))
            .arg(int(info.isNumberVisible()))
            .arg(int(info.isOffAllowed()));
    }
    // Unlike the other branches, this one reads the page and not the editor: the keyboard is
    // looked up in the detail content, so the field must be open when this is called. With no
    // keyboard there the result is "closed". Only the last key row is described, which is enough
    // to tell the keyboard types of the rows apart.
    if (dynamic_cast<TextMenuItem*>(editor) || dynamic_cast<IntMenuItem*>(editor)) {
        Keyboard* keyboard = KeyboardTest::findKeyboard(page->getDetailContent());
        return keyboard ? QStringLiteral("keys=") + KeyboardTest::rowCells(keyboard->getChild(keyboard->getChildCount() - 1))
                        : QStringLiteral("closed");
    }
    // Covers the bar editor and the field-list editor through their shared ActiveFieldEditor base;
    // "all=1" means that the all-active button exists, not that it is switched on.
    if (auto* active = dynamic_cast<ActiveFieldEditor*>(editor))
        return QStringLiteral("all=%1").arg(int(active->getAllButton() != nullptr));
    // The colour editors end here, and so does a null editor, since dynamic_cast of null gives
    // null in each branch above.
    return QString();
}

// Runs the change a choice or a number field makes when the operator picks another
// value; false for the other fields.
bool changeValue(Event* editor)
{
    // Picks the entry after the current one and wraps at the end, so with two or more entries the
    // choice really changes: index 1 of 2 gives (1 + 1) % 2 = 0. The list must not be empty,
    // because the count is the divisor.
    if (auto* list = dynamic_cast<MenuItemList*>(editor)) {
        list->onItemSelect((list->getItemIndex() + 1) % list->getItemCount());
        return true;
    }
    // Sets the number to its default. The result true says that the field's change was run, not
    // that the number differs from before.
    if (auto* number = dynamic_cast<NumberEdit*>(editor)) {
        number->setNumber(number->getInfo().getDefaultValue());
        return true;
    }
    // everyBuilder() takes false to mean that there is no change to test and then requires the
    // row's rebuilds column to be false as well.
    return false;
}

// An initialised frame with the palettes filled, the test scales loaded and the
// builders' settings.
struct BuilderScope : FieldPageTest::PageScope
{
    // The base PageScope is constructed first, so the frame already exists when the palettes,
    // scales and settings are prepared here.
    explicit BuilderScope(Harness::Orientation orientation = Harness::Landscape)
        : PageScope(orientation)
    {
        // The palettes are global and outlast a scope, so they are filled only while still empty,
        // not once for every test row.
        if (getInstrumentColorCount() == 0)
            initColorPalettes();
        // The scale fields show a scale's title, not its stored name: "Tst2" appears as "Test Two
        // dB". The scales therefore have to be loaded before a page is built.
        g_scaleManager.loadScales(TestSupport::testData("menubase/scale"));
        settings = std::make_unique<AllBuildersSettings>();
        // The two scale settings get different values, so the expected button texts differ too:
        // "Test Two dB" for the full-width field and "Test One dB" for the compact one. A builder
        // that read the wrong setting would show the wrong title.
        settings->scale.setValue(QStringLiteral("Tst2"));
        settings->compactScale.setValue(QStringLiteral("Tst1"));
    }
    // A destructor's body runs before the members are destroyed, so the pages are cleared while
    // the settings their fields were built on still exist. The base PageScope goes last.
    ~BuilderScope() { MenuPages::clear(); }
    Row row(const QString& name)
    {
        // The call is copied into the returned function, but the settings are reached through
        // this, so a row must not be run after its scope has ended. The page runs the function on
        // every build, each time with the same settings.
        const BuilderCall call = builderCalls().at(name);
        return [this, call](MenuScreen* page) { return call.build(page, *settings); };
    }
    // The pointer refers into this scope's settings and is valid only as long as they are; it is
    // null for addInfoButton.
    Attribute* focusOf(const QString& name) { return builderCalls().at(name).focus(*settings); }

    // Held by pointer so that the settings are made in the constructor's body, after the palettes
    // and scales are ready, and not before it.
    std::unique_ptr<AllBuildersSettings> settings;
};

// The network page of the system settings, over settings of its own: the automatic
// address shows the four addresses read from the system, otherwise four address
// fields; the external data source adds its address, port and a number.
class NetworkPage : public MenuScreen
{
public:
    // Only SourceRemote brings rows of its own. SourceLogger lets the test move from remote to
    // another choice that is not the starting one and see the remote rows disappear.
    enum Source {
        SourceNone,
        SourceRemote,
        SourceLogger,
    };

    // Gives every attribute its start value before the first show(). With automatic starting at
    // true, the first build takes the branch with the four disabled rows.
    NetworkPage()
    {
        EnumItemList<Source> sources;
        // The third argument is the text shown on the field and in its choice list; the test taps
        // "remote" and "logger" by it.
        sources.push_back(std::make_shared<EnumItem<Source>>(SourceNone, "SourceNone", "none", QString()));
        sources.push_back(std::make_shared<EnumItem<Source>>(SourceRemote, "SourceRemote", "remote", QString()));
        sources.push_back(std::make_shared<EnumItem<Source>>(SourceLogger, "SourceLogger", "logger", QString()));
        automatic.init(&settings, QStringLiteral("Dhcp"), QStringLiteral("Automatic Address"), true);
        const char* const labels[4] = {"IP Address", "Netmask", "Gateway", "Name Server"};
        for (int i = 0; i < 4; ++i)
            addresses[i].init(&settings, QStringLiteral("Address%1").arg(i), QString::fromLatin1(labels[i]),
                              QStringLiteral("10.0.0.%1").arg(i + 1));
        source.init(&settings, QStringLiteral("ExternalDataSource"), QStringLiteral("External Source"), sources,
                    SourceNone);
        sourceAddress.init(&settings, QStringLiteral("SourceAddress"), QStringLiteral("Source Address"),
                           QStringLiteral("10.0.1.1"));
        port.init(&settings, QStringLiteral("SourcePort"), QStringLiteral("Source Port"), 5000, 0, 65535, 5000,
                  QString());
        channel.init(&settings, QStringLiteral("SourceChannel"), QStringLiteral("Source Channel"), 1, 1, 16, 1,
                     QString());
    }

    void show() override
    {
        // Counts every build, the first included, so the test can tell a rebuild of the page from
        // a change that touched only a field.
        ++builds;
        // The contents have to exist before the first builder call: without a main content the
        // builders make no widget, as buildersWithoutContentMakeNothing() checks.
        createMainAndDetailContent(true);
        setMainSubtitle(QStringLiteral("Network"));
        startLocalToolbarAdd();
        addField(&automatic, QCoreApplication::translate("Menu", "on"), QCoreApplication::translate("Menu", "off"));
        // The branch is chosen anew on each build from the current value. It follows a tap on the
        // switch because the field made by addField for a bool rebuilds the page when its value
        // changes. The info rows are disabled and stay out of the radio list, while the address
        // fields join it.
        for (int i = 0; i < 4; ++i) {
            if (automatic.isValue())
                addInfoButton(addresses[i].getLabel(), QStringLiteral("172.16.0.%1").arg(i + 1));
            else
                addIpField(&addresses[i]);
        }
        new Subtitle(getMainContent(), QStringLiteral("External Data"));
        // The true asks for a rebuild of the page when the choice changes. The rows below depend
        // on this value, and without the rebuild they would keep showing the previous choice.
        addField(&source, true);
        if (source.getValue() == SourceRemote) {
            addIpField(&sourceAddress);
            addNumericField(&port, false);
            addField(&channel);
        }
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Network"); }
    QString getHelpName() override { return QStringLiteral("Network"); }

    // Declared before the attributes that are initialised with its address. Members are destroyed
    // in reverse order, so it is still there while the attributes are being destroyed.
    Data settings;
    BoolAttribute automatic;
    StringAttribute addresses[4];
    EnumAttribute<Source> source;
    StringAttribute sourceAddress;
    NumericAttribute<int> port;
    NumericAttribute<int> channel;
    int builds = 0;
};

// The rows of the main content after its subtitle: "label: text" for a labelled row, "!"
// after a disabled button; "-- text" for a subtitle.
QStringList describeMainContent(MenuScreen* page)
{
    QStringList rows;
    Widget* main = page->getMainContent();
    for (int i = 0; main && i < main->getChildCount(); ++i) {
        Widget* child = main->getChild(i);
        if (auto* row = dynamic_cast<LabeledButton*>(child))
            rows.append(row->getText() + QStringLiteral(": ") + row->getButton()->getText() +
                        (row->getButton()->isEnabled() ? QString() : QStringLiteral("!")));
        else if (auto* subtitle = dynamic_cast<Subtitle*>(child))
            rows.append(QStringLiteral("-- ") + subtitle->getText());
    }
    return rows;
}

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// get its rows. No state is kept in the class: every test starts with a BuilderScope of its own,
// so the order of the tests does not matter.
class TestFieldRows : public QObject
{
    Q_OBJECT

private slots:
    void everyBuilder_data();
    void everyBuilder();
    void colorsButtonRowOpensOnAnyOfItsColours_data();
    void colorsButtonRowOpensOnAnyOfItsColours();
    void shortFieldsStayOutOfTheRadioList();
    void buildersWithoutContentMakeNothing();
    void compactFieldsShareTheirRow();
    void compactFieldsStartTheirOwnRow_data();
    void compactFieldsStartTheirOwnRow();
    void focusOfAnEarlierBuildOpensNothing();
    void networkPage();
    void aThousandBuilds_data();
    void aThousandBuilds();
    void allBuildersScreenshots_data();
    void allBuildersScreenshots();
};

// The tag of each row is also the key into builderCalls(). A builder added to that table is run by
// everyBuilder() only once it has a row here, and a row without an entry there fails on the
// lookup.
void TestFieldRows::everyBuilder_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("text");
    // The detail subtitle of the field opened during the build; empty when it stays closed.
    QTest::addColumn<QString>("opened");
    // Whether a change of value builds the whole page again. It may be true only for choice and
    // number editors, the ones changeValue() can operate; for the others everyBuilder() insists on
    // false.
    QTest::addColumn<bool>("rebuilds");

    // Shared by the rows of choice fields whose builder is called without a number of choices per
    // row.
    const QString choices = QStringLiteral("perRow=2");
    QTest::newRow("addField(Bool)") << int(FullWidth) << "BoolOnOffMenu" << choices << "on"
                                    << "Selection: Automatic Address" << true;
    QTest::newRow("addCompactFieldRow(Bool)") << int(Compact) << "BoolOnOffMenu" << choices << "Peak Hold\noff"
                                              << "Selection: Peak Hold" << true;
    // The last two columns and perRow follow from the call: addField(&s.mode, s.modes, false, 3)
    // gives three choices per row and no rebuild. The next row passes true and 1 for the same
    // setting and expects perRow=1 and a rebuild.
    QTest::newRow("addField(String, values)") << int(FullWidth) << "StringListMenu" << "perRow=3" << "Bars"
                                              << "Selection: Display Mode" << false;
    QTest::newRow("addField(String, values), rebuilding") << int(FullWidth) << "StringListMenu" << "perRow=1"
                                                          << "Bars" << "Selection: Display Mode" << true;
    QTest::newRow("addScaleField") << int(FullWidth) << "StringListMenu" << "perRow=3" << "Test Two dB"
                                   << "Selection: Scale" << true;
    QTest::newRow("addCompactFieldRow(String, values)") << int(Compact) << "StringListMenu" << choices
                                                        << "Source\nAES" << "Selection: Source" << true;
    QTest::newRow("addCompactScaleFieldRow") << int(Compact) << "StringListMenu" << choices
                                             << "Second Scale\nTest One dB" << "Selection: Second Scale" << false;
    QTest::newRow("addCompactFieldRow(AudioGroup)") << int(Compact) << "IntListMenu" << choices
                                                    << "Channels\nKick+Snare" << "Selection: Channels" << false;
    QTest::newRow("addField<T>(values)") << int(FullWidth) << "EnumItemListMenu" << choices << "top"
                                         << "Selection: Alarm" << false;
    QTest::newRow("addCompactFieldRow<T>(values)") << int(Compact) << "EnumItemListMenu" << choices << "Limit\nlow"
                                                   << "Selection: Limit" << true;
    QTest::newRow("addField<T>") << int(FullWidth) << "EnumItemListMenu" << choices << "mid" << "Selection: Level"
                                 << false;
    QTest::newRow("addField<T>, rebuilding") << int(FullWidth) << "EnumItemListMenu" << choices << "mid"
                                             << "Selection: Level" << true;
    QTest::newRow("addCompactFieldRow<T>") << int(Compact) << "EnumItemListMenu" << choices << "Speed\nlow"
                                           << "Selection: Speed" << false;
    QTest::newRow("addCompactFieldRow<T>(rebuild)") << int(Compact) << "EnumItemListMenu" << choices
                                                    << "Range\nhigh" << "Selection: Range" << true;
    QTest::newRow("addCompactFieldRow<T>(no rebuild)") << int(Compact) << "EnumItemListMenu" << choices
                                                       << "Range\nhigh" << "Selection: Range" << false;
    // The last key row identifies the keyboard: the text, file name, address and number fields
    // each expect different cells, so a builder that passed the wrong keyboard type would fail
    // here.
    QTest::newRow("addField(String, Keyboard)") << int(FullWidth) << "TextMenuItem" << "keys=<> -+" << "OV5 Studio"
                                                << "Device Name" << false;
    QTest::newRow("addCompactFieldRow(String, Keyboard)") << int(Compact) << "TextMenuItem" << "keys=?? ??"
                                                          << "Preset\nMIX A" << "Preset" << false;
    QTest::newRow("addIpField") << int(FullWidth) << "TextMenuItem" << "keys=0.?" << "192.168.1.20" << "IP Address"
                                << false;
    // This call passes true and shows the port with a leading zero, while NetworkPage passes false
    // and shows 5000 as it is.
    QTest::newRow("addNumericField") << int(FullWidth) << "IntMenuItem" << "keys=0??" << "08080" << "Port" << false;
    QTest::newRow("addField(int)") << int(FullWidth) << "NumberEditMenu<int>" << "step=1 number=1 off=0" << "5 dB"
                                   << "Selection: Volume" << false;
    QTest::newRow("addCompactFieldRow(int)") << int(Compact) << "NumberEditMenu<int>" << "step=1 number=1 off=0"
                                             << "Delay\n20 ms" << "Selection: Delay" << true;
    // The step of 0.5 is the 0.5f given in the call. The trim row passes the same 0.5f and false
    // but expects off=0, so the off flag does not come from these arguments.
    QTest::newRow("addField(float)") << int(FullWidth) << "NumberEditMenu<float>" << "step=0.5 number=0 off=1"
                                     << "-20.0 dB" << "Selection: Gain" << false;
    QTest::newRow("addCompactFieldRow(float)") << int(Compact) << "NumberEditMenu<float>" << "step=0.5 number=0 off=0"
                                               << "Trim" << "Selection: Trim" << false;
    QTest::newRow("addField(IdentifierColor)") << int(FullWidth) << "AttributeIdentifierColorEdit" << "" << ""
                                               << "" << false;
    QTest::newRow("addField(InstrumentColor)") << int(FullWidth) << "AttributeInstrumentColorEdit" << "" << ""
                                               << "" << false;
    QTest::newRow("addColorsButtonRow") << int(Compact) << "ColorsMenu" << "" << "Ranges" << "Selection: Ranges"
                                        << false;
    QTest::newRow("addActiveField") << int(FullWidth) << "ActiveFieldMenu" << "all=1" << "all" << "Active Bars"
                                    << false;
    QTest::newRow("addCompactActiveFieldRow(BarConfig)") << int(Compact) << "ActiveFieldMenu" << "all=1"
                                                         << "Stereo\nall" << "Stereo" << false;
    // The text lists the names of the fields one after the other. A compact button also carries
    // its title on a first line, which is why "Readouts" stands before the line break.
    QTest::newRow("addCompactActiveFieldRow(fields)") << int(Compact) << "ActiveFieldsMenu" << "all=1"
                                                      << "Readouts\nMomentary, Short Term, Integrated" << "Readouts"
                                                      << false;
    // This call passes true and gets no all-active checkbox, while the readouts call above passes
    // false and gets one. The field has a label of its own but sits in the current row instead of
    // directly in the main content.
    QTest::newRow("addActiveFieldRow(fields)") << int(LabelledInRow) << "ActiveFieldsMenu" << "all=0" << "M, I"
                                               << "One Graph" << false;
    QTest::newRow("addCompactActiveFieldRow(colour fields)") << int(Compact) << "ColorFieldsMenu" << ""
                                                             << "Graph Colors" << "Selection: Colors" << false;
    QTest::newRow("addActiveFieldRow(colour fields)") << int(LabelledInRow) << "ColorFieldsMenu" << ""
                                                      << "Configure" << "Selection: Colors" << false;
    QTest::newRow("addColorField") << int(FullWidth) << "ColorFieldMenu" << "" << "Configure" << "Selection: Colors"
                                   << false;
    QTest::newRow("addCompactColorFieldRow") << int(Compact) << "ColorFieldMenu" << "" << "Colors"
                                             << "Selection: Colors" << false;
    // The one row without an editor. everyBuilder() reads "none" as the sign that the button must
    // be disabled, unselected and outside the radio list.
    QTest::newRow("addInfoButton") << int(FullWidth) << "none" << "" << "OV5-00042" << "" << false;
}

// Each builder, with its setting as the page's focus: the editor it makes, where its
// field goes, the settings it passes, the field opened during the build, the button it
// returns (menu-focus deselectable and in the page's radio list, but for the disabled
// info button) and whether a change rebuilds the page.
void TestFieldRows::everyBuilder()
{
    QFETCH(int, shape);
    QFETCH(QString, editor);
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QFETCH(QString, opened);
    QFETCH(bool, rebuilds);
    // The row's tag is taken as the builder's name, for both the call and its focus.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    BuilderScope scope;
    TestSupport::StdoutCapture warnings;
    // The setting is already the focus when the page is built, so the field opens during the first
    // build and no tap is needed.
    FieldPage* page = scope.open({scope.row(name)}, scope.focusOf(name));
    warnings.text();
    MenuButton* button = page->buttons.at(0);
    QVERIFY(button);
    // A plain pointer to the editor held by the button. It and the button are used only up to the
    // change below; a rebuild makes new ones, and from there on the test asks the page for its
    // button again.
    Event* made = button->getEvent(0).get();
    QCOMPARE(editorClass(made), editor);

    // A labelled field's button sits inside a LabeledButton, so the parent's class shows whether
    // the builder added a label.
    auto* labelled = dynamic_cast<LabeledButton*>(button->getParent());
    Widget* row = page->getCurrentRow();
    switch (shape) {
    case FullWidth:
        QVERIFY(labelled);
        QCOMPARE(labelled->getParent(), static_cast<Widget*>(page->getMainContent()));
        break;
    // A compact button must lie directly in the current row, and that row directly in the main
    // content.
    case Compact:
        QVERIFY(!labelled);
        QVERIFY(row);
        QCOMPARE(button->getParent(), row);
        QCOMPARE(row->getParent(), static_cast<Widget*>(page->getMainContent()));
        break;
    // The label and button together form one child of the current row, so it is the
    // LabeledButton's parent that is compared, not the button's.
    case LabelledInRow:
        QVERIFY(labelled);
        QVERIFY(row);
        QCOMPARE(labelled->getParent(), row);
        break;
    }
    QCOMPARE(button->getText(), text);
    QCOMPARE(KeyboardTest::detailSubtitle(page), opened);
    // This has to come after the build that opened the field, because the text and number editors
    // are described by the keyboard shown on the page.
    QCOMPARE(describeSettings(made, page), settings);

    const bool info = editor == QLatin1String("none");
    QCOMPARE(button->isEnabled(), !info);
    // Both sides are truth values: a field button must belong to the page's list, and the info
    // button must not. The count below then confirms that the list holds nothing else.
    QCOMPARE(button->getRadioButtonList() == page->getLocalToolbarList(), !info);
    QCOMPARE(page->getLocalToolbarList()->getButtonCount(), info ? 0 : 1);
    QCOMPARE(button->isSelected(), !info);

    // A change rebuilds the page, or only the field.
    if (changeValue(made)) {
        // A frame has to run before the count is read. The first build counted 1, so a rebuild
        // gives 2 and a change of the field alone leaves 1.
        scope.menu.step();
        QCOMPARE(page->builds, rebuilds ? 2 : 1);
        // The focus survives the change, so the field must be open again on the button of the
        // current build.
        QVERIFY(page->buttons.at(0)->isSelected());
    } else {
        QVERIFY(!rebuilds);
    }

    // Pressed again, the open field closes: the focus goes and the page is rebuilt.
    const int builds = page->builds;
    // The count was read again just before, because the change above may already have raised it.
    // Closing adds exactly one build: a bool field goes from 2 to 3, a plain text field from 1 to
    // 2. The disabled info button ignores the tap and adds none.
    scope.tap(page->buttons.at(0));
    QCOMPARE(page->builds, builds + (info ? 0 : 1));
    QCOMPARE(page->getFocus(), nullptr);
    QVERIFY(!page->buttons.at(0)->isSelected());
    QCOMPARE(KeyboardTest::detailSubtitle(page), QString());
}

void TestFieldRows::colorsButtonRowOpensOnAnyOfItsColours_data()
{
    // An index into the ranges colours; -1 stands for a setting that is not one of them.
    QTest::addColumn<int>("focus");
    QTest::addColumn<bool>("opens");
    QTest::newRow("first colour") << 0 << true;
    QTest::newRow("third colour") << 2 << true;
    QTest::newRow("last colour") << 3 << true;
    QTest::newRow("another setting") << -1 << false;
}

// The colour list opens during the build when any of its colours is the page's focus.
void TestFieldRows::colorsButtonRowOpensOnAnyOfItsColours()
{
    QFETCH(int, focus);
    QFETCH(bool, opens);
    BuilderScope scope;
    AllBuildersSettings& s = *scope.settings;
    // The cast gives both branches the type Attribute*, and the index is converted to size_t only
    // when it is not negative.
    Attribute* focused = focus < 0 ? static_cast<Attribute*>(&s.needleColor) : s.ranges.at(size_t(focus));
    // The first row makes a field for needleColor, so in the negative case the focus does belong
    // to a field on the page, just not to the colour list at index 1.
    FieldPage* page = scope.open({scope.row("addField(InstrumentColor)"), scope.row("addColorsButtonRow")}, focused);
    QCOMPARE(page->buttons.at(1)->isSelected(), opens);
    QCOMPARE(KeyboardTest::detailSubtitle(page), opens ? QStringLiteral("Selection: Ranges") : QString());
}

// The short fields join no radio list and return nothing; their rows stand where the
// caller puts them.
void TestFieldRows::shortFieldsStayOutOfTheRadioList()
{
    BuilderScope scope;
    AllBuildersSettings& s = *scope.settings;
    // The short fields give no button to return, so the row returns null. The first call names the
    // main content as its parent and the second leaves the parent out; the labels below show that
    // both end up there, in the order of the calls.
    FieldPage* page = scope.open({[&](MenuScreen* p) {
        p->addShortField(&s.shortSwitch, p->getMainContent());
        p->addShortField(&s.shortChoice, s.shortChoices);
        return nullptr;
    }});
    QCOMPARE(page->getLocalToolbarList()->getButtonCount(), 0);
    QStringList labels;
    for (int i = 0; i < page->getMainContent()->getChildCount(); ++i) {
        if (auto* row = dynamic_cast<LeftLabel*>(page->getMainContent()->getChild(i)))
            labels.append(row->getText());
    }
    QCOMPARE(labels, (QStringList{"Dim", "Preset Key"}));
    QVERIFY(scope.menu.find(QStringLiteral("B")));
}

// Outside a build, without a main content, the builders make no widget and say why.
void TestFieldRows::buildersWithoutContentMakeNothing()
{
    BuilderScope scope;
    AllBuildersSettings& s = *scope.settings;
    // The page is constructed but never shown, so it has no main content.
    FieldPage page;
    // Counted after the page is made, so that only widgets made by the builders could change it.
    // The count also covers the two calls below that return nothing.
    const int widgets = scope.menu.widgetCount();
    TestSupport::StdoutCapture capture;
    QCOMPARE(page.addField(&s.automatic, "on", "off"), nullptr);
    QCOMPARE(page.addCompactFieldRow(&s.speed), nullptr);
    QCOMPARE(page.addCompactColorFieldRow(&s.barSetting), nullptr);
    QCOMPARE(page.addInfoButton("Serial Number", "-"), nullptr);
    page.addEmptyCompactFieldRow();
    page.addShortField(&s.shortChoice, s.shortChoices);
    QVERIFY(capture.text().contains(QStringLiteral("warning: MenuScreen::getFieldParent: the page has no main content")));
    QCOMPARE(page.getCurrentRow(), nullptr);
    QCOMPARE(scope.menu.widgetCount(), widgets);
}

// Two compact fields and an empty place after one newRow stand side by side, each a
// third of the row.
void TestFieldRows::compactFieldsShareTheirRow()
{
    BuilderScope scope;
    AllBuildersSettings& s = *scope.settings;
    // The labelled field before newRow() is not part of the row, so the row's three children are
    // the two compact fields and the empty place.
    FieldPage* page = scope.open({[&](MenuScreen* p) {
        p->addField(&s.automatic, "on", "off");
        p->newRow();
        p->addCompactFieldRow(&s.hold, "on", "off");
        p->addCompactFieldRow(&s.speed);
        p->addEmptyCompactFieldRow();
        return nullptr;
    }});
    Widget* row = page->getCurrentRow();
    QCOMPARE(row->getChildCount(), 3);
    QVERIFY(dynamic_cast<MenuButton*>(row->getChild(0)));
    QVERIFY(dynamic_cast<MenuButton*>(row->getChild(1)));
    QVERIFY(dynamic_cast<ExpandingSpacer*>(row->getChild(2)));
    for (int i = 1; i < 3; ++i) {
        Widget* left = row->getChild(i - 1);
        Widget* right = row->getChild(i);
        // Neighbours must share a top edge and must not overlap, though a gap between them is
        // allowed. The widths may differ by one pixel because a width need not divide by three:
        // without gaps, 400 pixels give 133, 133 and 134.
        QCOMPARE(right->getScreenY0(), left->getScreenY0());
        QVERIFY(right->getScreenX0() >= left->getScreenX0() + left->getWidth());
        QVERIFY(qAbs(right->getWidth() - left->getWidth()) <= 1);
    }
    // The empty place takes the row's last third up to its end.
    Widget* last = row->getChild(2);
    QCOMPARE(last->getScreenX0() + last->getWidth(), row->getScreenX0() + row->getWidth());
    // Leaves less than 20 pixels for the gaps of the whole row. In a row of 400 pixels the last
    // place needs more than 380 / 3, so 127 passes (381) and 126 does not (378).
    QVERIFY(last->getWidth() * 3 > row->getWidth() - 20);
}

void TestFieldRows::compactFieldsStartTheirOwnRow_data()
{
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("spacers");
    QTest::newRow("two fields and a place") << 2 << 1;
    // With no field at all, the first empty place has to start the row itself.
    QTest::newRow("places only") << 0 << 2;
    QTest::newRow("one field") << 1 << 0;
}

// A compact field or an empty place before any newRow of the build starts a row of its
// own in the main content; every build starts one afresh and leaves nothing of the last.
void TestFieldRows::compactFieldsStartTheirOwnRow()
{
    QFETCH(int, fields);
    QFETCH(int, spacers);
    BuilderScope scope;
    AllBuildersSettings& s = *scope.settings;
    FieldPage* page = scope.open({[&](MenuScreen* p) {
        for (int i = 0; i < fields; ++i)
            p->addCompactFieldRow(&s.hold, "on", "off");
        for (int i = 0; i < spacers; ++i)
            p->addEmptyCompactFieldRow();
        // Reports from inside the build whether a row exists: null if it does, otherwise an info
        // button. The check for a null button after opening the page therefore fails when the
        // compact calls started no row.
        return p->getCurrentRow() ? nullptr : p->addInfoButton("no row", "-");
    }});
    QVERIFY(!page->buttons.at(0));
    // Taken after the first build, as the number that every later build has to reach again. A
    // higher count would mean that widgets of an earlier build were left behind.
    const int widgets = scope.menu.widgetCount();
    // Opening the page was build 1, so the loop checks the row of each build and then makes builds
    // 2, 3 and 4.
    for (int build = 2; build <= 4; ++build) {
        // Fetched inside the loop because each build has a row of its own; the pointer must not be
        // used past showThis() and the step.
        Widget* row = page->getCurrentRow();
        QVERIFY(row);
        QCOMPARE(row->getParent(), static_cast<Widget*>(page->getMainContent()));
        // The main content holds the row and the page's closing spacer.
        QCOMPARE(page->getMainContent()->getChildCount(), 2);
        QCOMPARE(row->getChildCount(), fields + spacers);
        page->showThis();
        scope.menu.step();
        QCOMPARE(page->builds, build);
        QCOMPARE(scope.menu.widgetCount(), widgets);
    }
}

// The focus of a field that a rebuild drops opens nothing and stays the focus; the field
// opens again when it comes back.
void TestFieldRows::focusOfAnEarlierBuildOpensNothing()
{
    BuilderScope scope;
    AllBuildersSettings& s = *scope.settings;
    // Captured by reference, so changing it between builds decides whether the next build contains
    // the name field.
    bool withName = true;
    FieldPage* page = scope.open({[&](MenuScreen* p) {
                                      p->addField(&s.volume);
                                      return withName ? p->addField(&s.deviceName, Keyboard::TypeText) : nullptr;
                                  }},
                                 &s.deviceName);
    QVERIFY(KeyboardTest::findKeyboard(page->getDetailContent()));
    withName = false;
    page->showThis();
    scope.menu.step();
    // The page keeps the focus although no field of this build matches it. That is what lets the
    // field open by itself when it returns; clearing the focus here would leave it closed in the
    // third build.
    QCOMPARE(page->getFocus(), static_cast<Attribute*>(&s.deviceName));
    QVERIFY(!KeyboardTest::findKeyboard(page->getDetailContent()));
    QCOMPARE(KeyboardTest::detailSubtitle(page), QString());
    QCOMPARE(page->getLocalToolbarList()->getSelectedButton(), nullptr);
    withName = true;
    page->showThis();
    scope.menu.step();
    QVERIFY(KeyboardTest::findKeyboard(page->getDetailContent()));
    // Index 0 is the name field, although the volume field is built before it: the page stores the
    // one button the row returned, and the volume field's is dropped.
    QVERIFY(page->buttons.at(0)->isSelected());
}

// The worked example: the automatic address switches between four disabled rows read
// from the system and four address fields; the rebuilding source choice adds the
// source's address, port and number rows.
void TestFieldRows::networkPage()
{
    BuilderScope scope;
    auto* page = scope.show(new NetworkPage);
    // The expected rows are put together from parts, because the head and the source rows stay
    // while the four rows between them change.
    const QStringList head{"Automatic Address: on"};
    const QStringList source{"-- External Data", "External Source: none"};
    const QStringList readFromSystem{"IP Address: 172.16.0.1!", "Netmask: 172.16.0.2!", "Gateway: 172.16.0.3!",
                                     "Name Server: 172.16.0.4!"};
    QCOMPARE(describeMainContent(page), head + readFromSystem + source);
    // Only the automatic switch and the source choice count; the four disabled rows join no list.
    QCOMPARE(page->getLocalToolbarList()->getButtonCount(), 2);

    scope.tap(FieldPageTest::labelledButton(scope.menu, QStringLiteral("Automatic Address")));
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Automatic Address")));
    // Opening the switch does not build the page again; only the new value below does.
    QCOMPARE(page->builds, 1);
    scope.tap(QStringLiteral("off"));
    QVERIFY(!page->automatic.isValue());
    QCOMPARE(page->builds, 2);
    const QStringList fields{"Automatic Address: off", "IP Address: 10.0.0.1", "Netmask: 10.0.0.2",
                             "Gateway: 10.0.0.3", "Name Server: 10.0.0.4"};
    QCOMPARE(describeMainContent(page), fields + source);
    // The switch, four address fields and the source choice.
    QCOMPARE(page->getLocalToolbarList()->getButtonCount(), 6);
    // The switch stays open on its new value.
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Automatic Address")));

    scope.tap(FieldPageTest::labelledButton(scope.menu, QStringLiteral("Netmask")));
    QVERIFY(KeyboardTest::findKey(page->getDetailContent(), QStringLiteral(".")));
    QVERIFY(KeyboardTest::tapKey(scope.menu, QStringLiteral("7")));
    scope.menu.step();
    QCOMPARE(page->addresses[1].getValue(), QStringLiteral("10.0.0.27"));

    scope.tap(FieldPageTest::labelledButton(scope.menu, QStringLiteral("External Source")));
    scope.tap(QStringLiteral("remote"));
    QCOMPARE(page->builds, 3);
    // The comparison is exact: the channel's text ends in a space after the number, while the
    // port, made by addNumericField, has none.
    const QStringList remote{"-- External Data", "External Source: remote", "Source Address: 10.0.1.1",
                             "Source Port: 5000", "Source Channel: 1 "};
    QCOMPARE(describeMainContent(page).mid(5), remote);
    // The six from before plus the source's address, port and channel.
    QCOMPARE(page->getLocalToolbarList()->getButtonCount(), 9);
    scope.tap(QStringLiteral("logger"));
    QCOMPARE(page->builds, 4);
    const QStringList logger{"-- External Data", "External Source: logger"};
    // The three remote rows must be gone again, which shows that the rebuild follows the new
    // choice and does not only add rows.
    QCOMPARE(describeMainContent(page).mid(5), logger);
    scope.menu.saveScreenshot();
}

void TestFieldRows::aThousandBuilds_data()
{
    QTest::addColumn<int>("tab");
    // A field that opens again on every build.
    QTest::addColumn<int>("field");
    QTest::newRow("choices") << int(AllBuildersDemoPage::ChoicesTab) << 1;
    QTest::newRow("text") << int(AllBuildersDemoPage::TextTab) << 1;
    QTest::newRow("colours") << int(AllBuildersDemoPage::ColorsTab) << 2;
}

// Built a thousand times with a field open, the page ends as it began: the same widgets,
// nothing queued, the field open.
void TestFieldRows::aThousandBuilds()
{
    QFETCH(int, tab);
    QFETCH(int, field);
    BuilderScope scope;
    auto* page = new AllBuildersDemoPage(AllBuildersDemoPage::Tab(tab));
    scope.show(page);
    // Opens the field by a tap, which makes its setting the focus, so that every build after this
    // one has to open it again.
    scope.tap(page->getFieldButtons().at(size_t(field)));
    const QString subtitle = KeyboardTest::detailSubtitle(page);
    // One build by the same direct call as in the loop comes before the count, so the two counts
    // compared at the end both follow the same kind of build.
    scope.menu.frame()->showMenuScreenImpl(page);
    const int widgets = scope.menu.widgetCount();
    TestSupport::StdoutCapture warnings;
    // Calls the frame directly instead of asking through showThis(), and no frame runs in between,
    // so anything a build left waiting would pile up until the step below.
    for (int i = 0; i < 1000; ++i)
        scope.menu.frame()->showMenuScreenImpl(page);
    warnings.text();
    scope.menu.step();
    QCOMPARE(scope.menu.widgetCount(), widgets);
    QCOMPARE(scope.menu.queuedEventCount(), 0);
    QCOMPARE(KeyboardTest::detailSubtitle(page), subtitle);
    // Two empty subtitles would also compare equal, so this makes sure that a field was open in
    // the first place.
    QVERIFY(!subtitle.isEmpty());
    QVERIFY(page->getFieldButtons().at(size_t(field))->isSelected());
}

void TestFieldRows::allBuildersScreenshots_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(Harness::Landscape);
    QTest::newRow("portrait") << int(Harness::Portrait);
}

// Every field of the all-builders page opened in turn, one picture each, on all three
// tabs; look at them.
void TestFieldRows::allBuildersScreenshots()
{
    QFETCH(int, orientation);
    BuilderScope scope{Harness::Orientation(orientation)};
    // The loop index is cast straight to Tab, so the names have to stand in the order of that
    // enum's values.
    const char* const tabs[] = {"choices", "text", "colours"};
    for (int tab = 0; tab < 3; ++tab) {
        auto* page = new AllBuildersDemoPage(AllBuildersDemoPage::Tab(tab));
        scope.show(page);
        scope.menu.step(2);
        QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("%1-closed").arg(tabs[tab])).isEmpty());
        // The number of fields is read once per tab, but the buttons are fetched again for each
        // tap because they may have been replaced since.
        const int count = int(page->getFieldButtons().size());
        for (int field = 0; field < count; ++field) {
            // The previous field is not closed first: the tap has to move the selection from it to
            // this one.
            scope.tap(page->getFieldButtons().at(size_t(field)));
            scope.menu.step(2);
            QVERIFY2(page->getFieldButtons().at(size_t(field))->isSelected(), qPrintable(QString::number(field)));
            // The field number counts from 1 and is padded to two digits so that the pictures sort
            // in order: the first field of the first tab gives "choices-01".
            const QString name = QStringLiteral("%1-%2").arg(tabs[tab]).arg(field + 1, 2, 10, QLatin1Char('0'));
            QVERIFY(!scope.menu.saveScreenshot(name).isEmpty());
        }
    }
}

// Stands inside the namespace, where the class can be named without a qualifier.
QUILLON_TEST(TestFieldRows)

} // namespace FieldRowsTest

#include "tst_fieldrows.moc"
