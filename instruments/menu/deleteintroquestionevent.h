#pragma once

#include "menubase/questionevent.h"

#include <QStringList>

class BlitsInstrument;

// The answer to "Delete intro?" on the line-up page: either answer takes the question
// off and shows the line-up page again; yes deletes the intro's file and its entry and
// makes the first intro left the active one of both generators, or clears both and
// switches their intros off when none is left. No changes nothing. The intro list is
// the page's, which stays in the history below the question; neither it nor the
// instrument is owned.
class DeleteIntroQuestionEvent : public QuestionEvent
{
public:
    DeleteIntroQuestionEvent(QStringList* intros, BlitsInstrument* instrument, int index);
    ~DeleteIntroQuestionEvent() override;

    void onAnswer(bool yes) override;

private:
    // False when the file is still there: the entry stays.
    bool deleteIntro();
    void updateActiveIntros();

    QStringList* intros;
    BlitsInstrument* instrument;
    int index;
};
