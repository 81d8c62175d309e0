#include "menusandboxpages.h"

#include "activefielddemopage.h"
#include "allbuildersdemopage.h"
#include "choicedemopage.h"
#include "colordemopage.h"
#include "textdemopage.h"

#include "datamodel/numericattribute.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"

#include <cstdio>
#include <memory>

namespace {

// Says what the sandbox's driver waits for, at once.
void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// A page with a main and a detail column and two tabs, each tab with its own labelled
// buttons; pressing a tab rebuilds the page on it.
class TabsPage : public MenuScreen
{
public:
    void show() override
    {
        createMainAndDetailContent(true);
        setMainSubtitle(outputs ? QStringLiteral("Output settings") : QStringLiteral("Input settings"));
        setDetailSubtitle(QStringLiteral("Details"));
        startLocalToolbarAdd();
        createLocalToolbarButton(QStringLiteral("Inputs"), &TabsPage::onInputs, !outputs);
        createLocalToolbarButton(QStringLiteral("Outputs"), &TabsPage::onOutputs, outputs);
        const QString side = outputs ? QStringLiteral("Output") : QStringLiteral("Input");
        for (int i = 1; i <= 4; ++i)
            new MenuButton(mainContent, QStringLiteral("%1 %2").arg(side).arg(i));
        new Label(detailContent, QStringLiteral("Pick a channel on the left."), Qt::AlignLeft | Qt::AlignVCenter);
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Audio"); }
    QString getHelpName() override { return QStringLiteral("Audio"); }

private:
    void onInputs() { switchTo(false); }
    void onOutputs() { switchTo(true); }
    void switchTo(bool toOutputs)
    {
        outputs = toOutputs;
        report(QStringLiteral("tab %1").arg(outputs ? QStringLiteral("Outputs") : QStringLiteral("Inputs")));
        showThis();
    }

    bool outputs = false;
};

// Reports the answer and leaves the menu.
class ReportingQuestionEvent : public QuestionEvent
{
public:
    void onAnswer(bool yes) override
    {
        report(yes ? QStringLiteral("answer yes") : QStringLiteral("answer no"));
        if (g_menuFrame)
            g_menuFrame->closeMenu();
    }
};

// Two full-width number fields whose settings the page owns: an int volume and a
// float gain that may go off.
class SlidersPage : public MenuScreen
{
public:
    SlidersPage()
    {
        volume.init(nullptr, QStringLiteral("Volume"), QStringLiteral("Volume"), 5, 0, 10, 3, QStringLiteral("dB"));
        gain.init(nullptr, QStringLiteral("Gain"), QStringLiteral("Gain"), -20.0f, -60.0f, 0.0f, -10.0f,
                  QStringLiteral("dB"));
        gain.setOffAllowed(true);
    }
    void show() override
    {
        createMainAndDetailContent(true);
        setMainSubtitle(QStringLiteral("Numbers"));
        startLocalToolbarAdd();
        addField(&volume);
        addField(&gain, 1.0f, true);
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Numbers"); }
    QString getHelpName() override { return QStringLiteral("Sliders"); }

private:
    NumericAttribute<int> volume;
    NumericAttribute<float> gain;
};

MenuScreen* createChoices()
{
    return new ChoiceDemoPage;
}

MenuScreen* createSliders()
{
    return new SlidersPage;
}

MenuScreen* createMessage()
{
    auto* page = new MessageMenu(QStringLiteral("Import successful"));
    page->setButtonType(MessageMenuButtonTypeOk);
    return page;
}

MenuScreen* createQuestion()
{
    return new QuestionMenu(std::make_shared<ReportingQuestionEvent>(), QStringLiteral("Delete preset?"));
}

MenuScreen* createTabs()
{
    return new TabsPage;
}

struct DemoPage
{
    const char* name;
    MenuScreen* (*create)();
};

const DemoPage s_demoPages[] = {
    {"tabs", createTabs},
    {"message", createMessage},
    {"question", createQuestion},
    {"choices", createChoices},
    {"sliders", createSliders},
    {"colours", []() -> MenuScreen* { return new ColorDemoPage; }},
    {"activefields", []() -> MenuScreen* { return new ActiveFieldDemoPage; }},
    {"text", []() -> MenuScreen* { return new TextDemoPage; }},
    {"allbuilders", []() -> MenuScreen* { return new AllBuildersDemoPage; }},
};

} // namespace

namespace MenuSandboxPages {

QStringList names()
{
    QStringList list;
    for (const DemoPage& page : s_demoPages)
        list.append(QString::fromLatin1(page.name));
    return list;
}

MenuScreen* create(const QString& name)
{
    for (const DemoPage& page : s_demoPages) {
        if (name == QLatin1String(page.name))
            return page.create();
    }
    return nullptr;
}

} // namespace MenuSandboxPages
