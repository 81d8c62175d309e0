/*
 * Drives the number editors through a real menu frame: a page row or a bare editor puts a field
 * button on the screen, and pressing or focusing the button opens a slider in the detail area.
 * Moving that slider writes the number back to the setting and refreshes the button text.
 * NumberPageScope holds the frame and two settings that the page rows point to, so it has to
 * outlive the page it opens. Steps called directly on a slider act at once, while tapped buttons
 * go through the event queue and need frames to run before the result is checked.
 */
#include "fieldpage.h"
#include "menutestharness.h"
#include "numberfieldtest.h"
#include "testregistry.h"

#include "menubase/expandingspacer.h"
#include "menubase/labeledbutton.h"
#include "menubase/menupages.h"
#include "menubase/numberslidercontent.h"
#include "menubase/subtitle.h"

#include <QTest>
#include <QTranslator>

#include <climits>
#include <limits>

using Harness = TestSupport::MenuTestHarness;
using Field = FieldPage::Row;

namespace NumberEditTests {

enum FieldKind {
    FullInt,
    CompactInt,
    FullFloat,
    CompactFloat,
};

namespace {

// Negative infinity stands for off. It lies below every finite minimum and equals itself, so the
// tests can compare settings with it directly.
const float EditTestOff = -std::numeric_limits<float>::infinity();

// An initialised frame with two settings: an int volume 0..10 dB at 5 and a float gain
// -60..0 dB at -20 that may go off.
struct NumberPageScope
{
    // Pages left by an earlier test are cleared before the frame starts. The four numbers given to
    // each init are value, minimum, maximum and default, so "choose default value" takes gain to
    // -10.
    explicit NumberPageScope(Harness::Orientation orientation = Harness::Landscape)
        : menu(orientation)
    {
        MenuPages::clear();
        menu.frame()->init();
        menu.step();
        volume.init(nullptr, QStringLiteral("Volume"), QStringLiteral("Volume"), 5, 0, 10, 3, QStringLiteral("dB"));
        gain.init(nullptr, QStringLiteral("Gain"), QStringLiteral("Gain"), -20.0f, -60.0f, 0.0f, -10.0f,
                  QStringLiteral("dB"));
        gain.setOffAllowed(true);
    }
    // The body runs before the members are destroyed, so the pages are cleared while the frame and
    // both settings still exist.
    ~NumberPageScope() { MenuPages::clear(); }

    // Rows and focus must be set before the page is shown, because the build reads them and a
    // focused field opens its editor during that build. The frame takes the page; the test only
    // keeps a plain pointer for looking things up.
    FieldPage* open(std::vector<Field> fields, Attribute* focus = nullptr)
    {
        auto* page = new FieldPage(QStringLiteral("Numbers"));
        page->rows = std::move(fields);
        page->setFocus(focus);
        menu.frame()->showMenuScreenAndAddToHistory(page);
        menu.step();
        return page;
    }
    // The flag is numberVisible of a full-width float field, showValue of a compact float
    // field and rebuildOnChange of a compact int field.
    Field field(FieldKind kind, bool flag = true, float step = 1.0f)
    {
        // The row is a callable that adds its field when a page is built. It captures this and
        // hands out the addresses of volume and gain, so the scope must not move or end while the
        // page can still be built.
        return [this, kind, flag, step](MenuScreen* page) {
            switch (kind) {
            case FullInt:
                return page->addField(&volume);
            case CompactInt:
                return page->addCompactFieldRow(&volume, flag);
            case FullFloat:
                return page->addField(&gain, step, flag);
            // This case leaves the switch and is served by the return below it, so every path of
            // the lambda returns a button.
            case CompactFloat:
                break;
            }
            return page->addCompactFieldRow(&gain, step, flag);
        };
    }
    // Taps the field button and runs the frames until its editor has run.
    void tapField(MenuButton* button)
    {
        // Tapping by position works for any field shape, as the button text changes with the value
        // and may span two lines.
        const QPoint centre = Harness::centreOf(button);
        menu.tap(centre.x(), centre.y());
        menu.step(3);
    }
    // Taps a slider button and runs the frames until its step has run.
    void tapSlider(const QString& caption)
    {
        // A failed check returns from this helper only; the calling test carries on with its next
        // line.
        QVERIFY2(menu.tap(caption), qPrintable(caption));
        menu.step(3);
    }

    // Declared before the settings, so the harness is built first and destroyed last.
    Harness menu;
    NumericAttribute<int> volume;
    NumericAttribute<float> gain;
};

// The smallest editor: a number of its own, counted writes.
class PlainNumberEdit : public NumberEdit
{
public:
    using NumberEdit::NumberEdit;
    // Stores the number unchecked, with no range or step applied, so a test sees exactly what the
    // slider sent.
    void setNumber(float value) override
    {
        number = value;
        ++writes;
    }
    QString getLabel() override { return QStringLiteral("n=%1").arg(double(number)); }
    float getNumber() override { return number; }
    // The start value is what the first slider must show. Tests may set it directly, which changes
    // the number without counting a write.
    float number = 2.0f;
    int writes = 0;
};

// Walks the tree depth first and counts the root itself too. The root must not be null. A result
// of 1 shows that an old slider really left the tree when a new one was opened.
int countSliders(Widget* root)
{
    int count = dynamic_cast<NumberSlider*>(root) ? 1 : 0;
    for (int i = 0; i < root->getChildCount(); ++i)
        count += countSliders(root->getChild(i));
    return count;
}

} // namespace

// Each function ending in _data fills the rows for the test of the same name, which runs once per
// row. Q_OBJECT in a .cpp file is why the moc output is included at the end.
class TestNumberEdit : public QObject
{
    Q_OBJECT

private slots:
    void focusedFieldOpensDuringTheBuild_data();
    void focusedFieldOpensDuringTheBuild();
    void pressingAgainRebuildsFromTheCurrentNumber();
    void fieldShapes_data();
    void fieldShapes();
    void intSettingsDropTheFraction_data();
    void intSettingsDropTheFraction();
    void everyChangeWritesTheSettingAtOnce();
    void compactFloatWithoutValueShowsOnlyTheLabel();
    void offFieldShowsTranslatedOff();
    void compactIntRebuildsAndReopensAfterEachStep();
    void screenshots_data();
    void screenshots();
};

void TestNumberEdit::focusedFieldOpensDuringTheBuild_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("focused") << true;
    QTest::newRow("unfocused") << false;
}

// With focus the slider must be there after the first build, without any tap. Without focus there
// is none until the button is tapped, and that tap must open it in the built page, so builds stays
// at 1.
void TestNumberEdit::focusedFieldOpensDuringTheBuild()
{
    QFETCH(bool, focused);
    NumberPageScope scope;
    FieldPage* page = scope.open({scope.field(FullInt)}, focused ? &scope.volume : nullptr);
    QCOMPARE(page->builds, 1);
    MenuButton* button = page->buttons.at(0);
    QCOMPARE(button->isSelected(), focused);
    QCOMPARE(page->findInDetail<NumberSlider>() != nullptr, focused);
    if (!focused) {
        scope.tapField(button);
        QVERIFY(button->isSelected());
        QCOMPARE(page->builds, 1);
    }
    // Looked up again because the unfocused row had no slider before its tap. The title shows 5.0
    // although the setting is an int, as the slider works in floats; 0 to 10 gives 11 markers, one
    // per unit with both ends.
    NumberSlider* slider = page->findInDetail<NumberSlider>();
    QVERIFY(slider);
    QCOMPARE(slider->getValue(), 5.0f);
    QCOMPARE(slider->getContent()->getTitleLine(), QStringLiteral("Volume 5.0 dB"));
    QCOMPARE(slider->getContent()->getMarkerCount(), 11);
    QCOMPARE(page->getFocus(), &scope.volume);
    QVERIFY(scope.menu.find(QStringLiteral("Selection: Volume")));
    // The slider sits below the spacer the editor put first.
    QVERIFY(dynamic_cast<ExpandingSpacer*>(page->getDetailContent()->getChild(0)));
}

// Without focus-deselecting, a second press opens a new slider from the number as it
// is now; the old one is gone.
void TestNumberEdit::pressingAgainRebuildsFromTheCurrentNumber()
{
    Harness menu;
    // Two panels side by side stand in for a page: the field button goes into the left one, from x
    // 20 to 320, and the slider into the right one, from 340 to 780.
    Group* fields = NumberFieldTest::sliderPanel(menu.frame());
    fields->setBounds(20, 20, 300, 100);
    Group* detail = NumberFieldTest::sliderPanel(menu.frame());
    detail->setBounds(340, 20, 440, 400);
    // No step is set here, so the last check, 7 to 8 on one press to the right, relies on the
    // default step being 1.
    NumberSliderInfo info;
    info.setTitle(QStringLiteral("Plain"));
    info.setMaxValue(10.0f);
    info.setMarkerCount(11);
    auto edit = std::make_shared<PlainNumberEdit>(fields, detail, info);
    MenuButton* button = edit->init(false, false);
    // The button has to be laid out before its centre is read below, or the taps would miss it.
    fields->doLayout();
    menu.step();
    QCOMPARE(countSliders(detail), 0);
    const QPoint centre = Harness::centreOf(button);
    menu.tap(centre.x(), centre.y());
    menu.step(3);
    QCOMPARE(countSliders(detail), 1);
    // Child 0 is the spacer the editor puts first, so the slider is child 1. Opening it must not
    // write: the count stays 0.
    auto* first = dynamic_cast<NumberSlider*>(detail->getChild(1));
    QVERIFY(first);
    QCOMPARE(first->getValue(), 2.0f);
    QCOMPARE(edit->writes, 0);

    // Set behind the editor's back, so the open slider still stands at 2. Only a slider built anew
    // by the next press can show 7.
    edit->number = 7.0f;
    menu.tap(centre.x(), centre.y());
    menu.step(3);
    QCOMPARE(countSliders(detail), 1);
    auto* second = dynamic_cast<NumberSlider*>(detail->getChild(1));
    QVERIFY(second);
    QCOMPARE(second->getValue(), 7.0f);
    // Spacer and slider, as after the first press: the second press replaced the old content and
    // did not add to it.
    QCOMPARE(detail->getChildCount(), 2);
    second->onRight();
    QCOMPARE(edit->writes, 1);
    QCOMPARE(button->getText(), QStringLiteral("n=8"));
}

void TestNumberEdit::fieldShapes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("labelled");
    QTest::addColumn<QString>("buttonText");
    // The kind travels through the table as an int and is cast back in the test. The int setting
    // shows no decimals on its button, the float one shows one.
    QTest::newRow("full-width int") << int(FullInt) << true << "5 dB";
    QTest::newRow("compact int") << int(CompactInt) << false << "Volume\n5 dB";
    QTest::newRow("full-width float") << int(FullFloat) << true << "-20.0 dB";
    QTest::newRow("compact float") << int(CompactFloat) << false << "Gain\n-20.0 dB";
}

// Compact rows get a plain button with label and value; full-width rows a labelled
// button with the label on the left and only the value on the button.
void TestNumberEdit::fieldShapes()
{
    QFETCH(int, kind);
    QFETCH(bool, labelled);
    QFETCH(QString, buttonText);
    NumberPageScope scope;
    FieldPage* page = scope.open({scope.field(FieldKind(kind))});
    MenuButton* button = page->buttons.at(0);
    QCOMPARE(button->getText(), buttonText);
    // The cast gives null for a compact row, whose button sits in a row placed straight into the
    // main content. A full-width row has the LabeledButton itself as the button's parent.
    auto* row = dynamic_cast<LabeledButton*>(button->getParent());
    QCOMPARE(row != nullptr, labelled);
    if (row)
        QCOMPARE(row->getText(), kind == FullInt ? QStringLiteral("Volume") : QStringLiteral("Gain"));
    else
        QCOMPARE(button->getParent()->getParent(), static_cast<Widget*>(page->getMainContent()));
}

void TestNumberEdit::intSettingsDropTheFraction_data()
{
    QTest::addColumn<float>("number");
    QTest::addColumn<int>("stored");
    // The fraction is cut towards zero, so 2.9999 gives 2 and not 3, and -2.5 gives -2. That -2
    // and INT_MAX lie outside the setting's 0 to 10, so no range is applied here. Off, 1e10 and
    // NaN have no defined conversion to int and each need a result of their own.
    QTest::newRow("2.9999") << 2.9999f << 2;
    QTest::newRow("-2.5") << -2.5f << -2;
    QTest::newRow("off writes the minimum") << EditTestOff << 0;
    QTest::newRow("beyond the int range") << 1e10f << INT_MAX;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestNumberEdit::intSettingsDropTheFraction()
{
    QFETCH(float, number);
    QFETCH(int, stored);
    NumberPageScope scope;
    // Built without panels and never initialised, as only the path from setNumber to the setting
    // is tested and that needs no widgets.
    NumberEditMenu<int> edit(nullptr, nullptr, NumberSliderInfo(), nullptr, &scope.volume, false, true, false);
    edit.setNumber(number);
    QCOMPARE(scope.volume.getValue(), stored);
}

// The setting changes in the very call that moves the slider, and the field button
// follows; presses on the track write too.
void TestNumberEdit::everyChangeWritesTheSettingAtOnce()
{
    NumberPageScope scope;
    FieldPage* page = scope.open({scope.field(FullFloat, true, 0.5f)}, &scope.gain);
    NumberSlider* slider = page->findInDetail<NumberSlider>();
    MenuButton* button = page->buttons.at(0);
    // Called directly, with no frame in between: -20 plus the step of 0.5 must be in the setting
    // and on the button as soon as the call returns.
    slider->onRight();
    QCOMPARE(scope.gain.getValue(), -19.5f);
    QCOMPARE(button->getText(), QStringLiteral("-19.5 dB"));
    // 1000 is the right end of the track, which is the maximum of 0.
    slider->setNearProMillValue(1000);
    QCOMPARE(scope.gain.getValue(), 0.0f);
    scope.tapSlider(QStringLiteral("choose default value"));
    QCOMPARE(scope.gain.getValue(), -10.0f);
    QCOMPARE(button->getText(), QStringLiteral("-10.0 dB"));
    NumberSliderContent* content = slider->getContent();
    // The last pixel column lies to the right of the track, where a press counts as the upper end.
    // The setting stood at -10, so reaching 0 proves that the press wrote.
    scope.menu.tap(content->getScreenX0() + content->getWidth() - 1, content->getScreenY0() + 5);
    QCOMPARE(scope.gain.getValue(), 0.0f);
    QCOMPARE(page->builds, 1);
}

void TestNumberEdit::compactFloatWithoutValueShowsOnlyTheLabel()
{
    NumberPageScope scope;
    FieldPage* page = scope.open({scope.field(CompactFloat, false, 1.0f)});
    MenuButton* button = page->buttons.at(0);
    QCOMPARE(button->getText(), QStringLiteral("Gain"));
    scope.tapField(button);
    NumberSlider* slider = page->findInDetail<NumberSlider>();
    QVERIFY(slider);
    // The flag that hides the value on the button hides the numbers at the markers as well: "off,
    // " comes without the -60 dB that would follow it.
    QCOMPARE(slider->getContent()->getMarkerText(0), QStringLiteral("off, "));
    scope.tapSlider(QStringLiteral(">"));
    // The fast step goes past the minimum to off because gain allows it. The button must keep the
    // bare label even then.
    scope.tapSlider(QStringLiteral("<<"));
    QCOMPARE(scope.gain.getValue(), EditTestOff);
    QCOMPARE(button->getText(), QStringLiteral("Gain"));
}

void TestNumberEdit::offFieldShowsTranslatedOff()
{
    QTranslator translator;
    QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_MENU_QM)));
    // Installed before the page is built, so the texts made during the build are already
    // translated. The inner block ends the scope, and with it the page, before the translator is
    // removed.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        NumberPageScope scope;
        // Starting at the minimum puts off just one "<" away, and ">" from off has to come back to
        // exactly -60.
        scope.gain.setValue(-60.0f);
        FieldPage* page = scope.open({scope.field(FullFloat)}, &scope.gain);
        MenuButton* button = page->buttons.at(0);
        QCOMPARE(button->getText(), QStringLiteral("-60.0 dB"));
        QVERIFY(scope.menu.find(QStringLiteral("Auswahl: Gain")));
        QVERIFY(scope.menu.find(QStringLiteral("Standardwert wählen")));
        QCOMPARE(page->findInDetail<NumberSlider>()->getContent()->getMarkerText(0), QStringLiteral("aus, -60 dB"));
        scope.tapSlider(QStringLiteral("<"));
        QCOMPARE(scope.gain.getValue(), EditTestOff);
        QCOMPARE(button->getText(), QStringLiteral("aus"));
        // The title line keeps the number formatter's text.
        QVERIFY(scope.menu.find(QStringLiteral("Gain -inf dB")));
        scope.tapSlider(QStringLiteral(">"));
        QCOMPARE(button->getText(), QStringLiteral("-60.0 dB"));
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestNumberEdit::compactIntRebuildsAndReopensAfterEachStep()
{
    NumberPageScope scope;
    // The float row comes first, so the compact int button is number 1. The flag makes each change
    // rebuild the whole page.
    FieldPage* page = scope.open({scope.field(FullFloat), scope.field(CompactInt, true)},
                                       &scope.volume);
    QCOMPARE(page->builds, 1);
    QCOMPARE(page->findInDetail<NumberSlider>()->getValue(), 5.0f);
    // Each step adds one build to the first: 6 expects 2 builds and 7 expects 3. The second round
    // shows that the slider opened by the rebuild works like the one before it.
    for (int expected : {6, 7}) {
        scope.tapSlider(QStringLiteral(">"));
        QCOMPARE(scope.volume.getValue(), expected);
        QCOMPARE(page->builds, expected - 4);
        // Button and slider are fetched afresh in each round, because a rebuild makes new ones and
        // older pointers must not be used.
        MenuButton* button = page->buttons.at(1);
        QVERIFY(button->isSelected());
        QCOMPARE(button->getText(), QStringLiteral("Volume\n%1 dB").arg(expected));
        QCOMPARE(page->findInDetail<NumberSlider>()->getValue(), float(expected));
        QCOMPARE(countSliders(scope.menu.frame()), 1);
    }
    QCOMPARE(scope.menu.queuedEventCount(), 0);
}

void TestNumberEdit::screenshots_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(Harness::Landscape);
    QTest::newRow("portrait") << int(Harness::Portrait);
}

// Shows all four field shapes on one page, then a second page with gain at off. Only the saving is
// checked, by a result that is not empty; no picture is compared with a stored one.
void TestNumberEdit::screenshots()
{
    QFETCH(int, orientation);
    NumberPageScope scope{Harness::Orientation(orientation)};
    scope.volume.setValue(7);
    scope.open({scope.field(FullInt), scope.field(FullFloat), scope.field(CompactInt, false),
                scope.field(CompactFloat, false)},
               &scope.volume);
    scope.menu.step(2);
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("normal")).isEmpty());
    // Set before the second page is built, so its field and slider start out at off.
    scope.gain.setValue(EditTestOff);
    scope.open({scope.field(FullInt), scope.field(FullFloat, true, 0.5f)}, &scope.gain);
    scope.menu.step(2);
    QVERIFY(scope.menu.find(QStringLiteral("off")));
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("off")).isEmpty());
}

QUILLON_TEST(TestNumberEdit)

} // namespace NumberEditTests

#include "tst_numberedit.moc"
