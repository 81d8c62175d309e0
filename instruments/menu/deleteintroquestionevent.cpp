/*
 * Carries out the answer to the delete question. onAnswer() first takes the question off and shows
 * the page below; only then does a yes go on to the file. deleteIntro() removes the file before
 * the list entry, and its result decides whether updateActiveIntros() chooses a new active intro
 * from the shortened list.
 */
#include "menu/deleteintroquestionevent.h"

#include "application/debug.h"
#include "config/introfolder.h"
#include "instrument/blitsinstrument.h"
#include "menubase/menuframe.h"
#include "menubase/questionmenu.h"

#include <QFile>

#include <cstdio>

DeleteIntroQuestionEvent::DeleteIntroQuestionEvent(QStringList* intros, BlitsInstrument* instrument, int index)
    : intros(intros)
    , instrument(instrument)
    , index(index)
{
    TRACE_FUNCTION();
}

DeleteIntroQuestionEvent::~DeleteIntroQuestionEvent() = default;

// A repeated answer finds the question gone and does nothing.
void DeleteIntroQuestionEvent::onAnswer(bool yes)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !dynamic_cast<QuestionMenu*>(g_menuFrame->getActiveMenuScreen()))
        return;
    g_menuFrame->deleteLastMenu();
    g_menuFrame->showMenuScreen(g_menuFrame->getActiveMenuScreen());
    if (yes && deleteIntro())
        updateActiveIntros();
}

bool DeleteIntroQuestionEvent::deleteIntro()
{
    // The index was fixed when the question was created, so it is checked against the list as it
    // is now.
    if (index < 0 || index >= intros->size())
        return false;
    const QString name = intros->at(index);
    const QString path = IntroFolder::filePath(name);
    printf("Delete: %s\n", QFile::encodeName(path).constData());
    // A failed removal counts as an error only if the file still exists; an entry whose file is
    // already gone is dropped from the list.
    if (path.isEmpty() || (!QFile::remove(path) && QFile::exists(path))) {
        printf("Could not delete intro %s\n", QFile::encodeName(name).constData());
        fflush(stdout);
        return false;
    }
    fflush(stdout);
    intros->removeAt(index);
    return true;
}

void DeleteIntroQuestionEvent::updateActiveIntros()
{
    if (intros->isEmpty()) {
        instrument->getActiveBlitsIntroAttribute()->setValue(QString());
        instrument->getActiveStereoIntroAttribute()->setValue(QString());
        instrument->getBlitsIntroEnabledAttribute()->setValue(false);
        instrument->getStereoIntroEnabledAttribute()->setValue(false);
        return;
    }
    // The first entry becomes active even when another intro than the active one was deleted. The
    // enabled switches are left as they are.
    const QString first = intros->first();
    printf("Setting intro to %s\n", QFile::encodeName(first).constData());
    fflush(stdout);
    instrument->getActiveBlitsIntroAttribute()->setValue(first);
    instrument->getActiveStereoIntroAttribute()->setValue(first);
}
