#include "backquestionevent.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/configmanager.h"
#include "menu/backquestionanswerevent.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"

#include <QCoreApplication>

#include <memory>

namespace {

// The question shown on top; a repeated answer finds it gone and does nothing.
bool isQuestionShown()
{
    return g_menuFrame && dynamic_cast<QuestionMenu*>(g_menuFrame->getActiveMenuScreen());
}

// Takes the question off and leaves the message over the editor, which stays open
// with the preset as it is in memory.
void showSaveFailure()
{
    g_menuFrame->deleteLastMenu();
    g_menuFrame->showMenuScreenAndAddToHistory(
        new MessageMenu(QCoreApplication::translate("PresetMenu", "Preset could not be saved")));
}

} // namespace

BackQuestionEvent::BackQuestionEvent()
{
    TRACE_FUNCTION();
}

BackQuestionEvent::~BackQuestionEvent() = default;

void BackQuestionEvent::onAnswer(bool yes)
{
    TRACE_FUNCTION();
    if (!isQuestionShown())
        return;
    if (yes) {
        // Only a preset that differs from its file has anything to write.
        const bool changed = g_configManager.isChanged();
        if (!g_configManager.save() && changed) {
            printf("BackQuestionEvent::onAnswer: the preset could not be saved\n");
            showSaveFailure();
            return;
        }
    } else {
        g_configManager.setPresetName(QString());
    }
    if (g_instruments)
        g_instruments->addEvent(std::make_shared<BackQuestionAnswerEvent>());
}
