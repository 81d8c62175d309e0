/*
 * Turns the menu frame's Save and Cancel buttons into the two answers to a question. Both handlers
 * go through answer(), which stores the answer in the question event and queues it with
 * g_instruments, so the reaction comes later, in the event's onAnswer. updateMainButtons adapts
 * the frame's buttons to the button type.
 */
#include "questionmenu.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>

QuestionMenu::QuestionMenu(const QuestionEventPtr& event, const QString& text)
    : MessageMenu(text)
    , questionEvent(event)
{
    TRACE_FUNCTION();
}

QuestionMenu::~QuestionMenu() = default;

QString QuestionMenu::getHelpName()
{
    TRACE_FUNCTION();
    return QStringLiteral("QuestionMenu");
}

bool QuestionMenu::onSave()
{
    TRACE_FUNCTION();
    return answer(true);
}

bool QuestionMenu::onCancel()
{
    TRACE_FUNCTION();
    return answer(false);
}

bool QuestionMenu::answer(bool yes)
{
    TRACE_FUNCTION();
    if (!questionEvent || !g_instruments)
        return false;
    // Set before queueing, because process() reads the answer from the event itself.
    questionEvent->setAnswer(yes);
    g_instruments->addEvent(questionEvent);
    return false;
}

void QuestionMenu::updateMainButtons()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getBackButton())
        return;
    g_menuFrame->getBackButton()->setVisible(false);
    g_menuFrame->getSaveButton()->setVisible(true);
    g_menuFrame->getCancelButton()->setVisible(true);
    g_menuFrame->getHelpButton()->setVisible(true);
    // Only the yes/no type relabels the buttons; the other type hides Help and leaves the texts
    // alone.
    if (questionButtonType != QuestionMenuButtonTypeYesNo) {
        g_menuFrame->getHelpButton()->setVisible(false);
        return;
    }
    g_menuFrame->getSaveButton()->setText(QCoreApplication::translate("QuestionMenu", "Yes"));
    g_menuFrame->getCancelButton()->setText(QCoreApplication::translate("QuestionMenu", "No"));
}

void QuestionMenu::setButtonType(QuestionMenuButtonType type)
{
    TRACE_FUNCTION();
    questionButtonType = type;
}
