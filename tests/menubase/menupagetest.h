#pragma once

#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/questionevent.h"

#include <QList>
#include <QString>

namespace MenuPageTest {

// A page of the tests: a caption in its main column, a number of labelled buttons,
// an optional tab, and "open: <name>" in its detail column while it has a focus
// attribute. Its answers to the frame are set by the test; it counts its builds and
// the pages alive.
class TestPage : public MenuScreen
{
public:
    explicit TestPage(const QString& caption, int buttonCount = 0)
        : caption(caption)
        , buttonCount(buttonCount)
    {
        ++liveCount();
    }
    ~TestPage() override { --liveCount(); }

    static int& liveCount()
    {
        static int count = 0;
        return count;
    }

    void show() override
    {
        ++builds;
        createMainAndDetailContent(true);
        setMainSubtitle(caption + QStringLiteral(" settings"));
        startLocalToolbarAdd();
        if (!tab.isEmpty())
            createLocalToolbarButton(tab, &TestPage::onTab, true);
        new Label(mainContent, caption, Qt::AlignLeft | Qt::AlignVCenter);
        for (int i = 0; i < buttonCount; ++i)
            new MenuButton(mainContent, QStringLiteral("%1 button %2").arg(caption).arg(i + 1));
        if (focusButton) {
            auto* button = new MenuButton(mainContent, QStringLiteral("Field"));
            button->setMenuFocusDeselectable(true);
            button->setSelected(getFocus() != nullptr);
            addLocalToolbarListButton(button);
        }
        if (getFocus()) {
            new Label(detailContent, QStringLiteral("open: ") + getAttributeHelpName(getFocus()), Qt::AlignLeft);
            for (int i = 1; i < detailChildren; ++i)
                new Label(detailContent, QStringLiteral("detail %1").arg(i), Qt::AlignLeft);
        }
        finishContent();
    }
    QString getTitle() override { return caption; }
    QString getHelpName() override { return helpName; }
    bool isPageValid() override { return valid; }
    bool onSave() override { return saveAllowed; }
    bool onBack() override { return backAllowed; }
    void onTab() { ++tabRuns; }

    QString caption;
    int buttonCount;
    QString helpName = QStringLiteral("TestPage");
    QString tab;
    bool valid = true;
    bool saveAllowed = true;
    bool backAllowed = true;
    bool focusButton = false;
    int detailChildren = 1;
    int builds = 0;
    int tabRuns = 0;
};

// Records each answer with the frame the test has counted.
class RecordingQuestionEvent : public QuestionEvent
{
public:
    explicit RecordingQuestionEvent(const int* frame)
        : frame(frame)
    {
    }
    void onAnswer(bool yes) override { answers.append({yes, frame ? *frame : 0}); }

    struct Answer
    {
        bool yes;
        int frame;
    };
    const int* frame;
    QList<Answer> answers;
};

} // namespace MenuPageTest
