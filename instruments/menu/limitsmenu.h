#pragma once

#include "menubase/menuscreen.h"

#include <QString>

template <typename T>
class NumericAttribute;

// The page of one set of five loudness limits of a logging instrument: maximum true
// peak, momentary and short-term, minimum and maximum integrated, each a full-width
// field with a slider in steps of 0.5. Edits act on the attributes at once. The
// attributes are not owned and belong to an instrument of the loaded preset. GUI
// thread only.
class LimitsMenu : public MenuScreen
{
public:
    LimitsMenu(const QString& title, const QString& helpName, NumericAttribute<float>* maxTruePeak,
               NumericAttribute<float>* maxMomentary, NumericAttribute<float>* maxShortterm,
               NumericAttribute<float>* minIntegrated, NumericAttribute<float>* maxIntegrated);
    ~LimitsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

private:
    QString title;
    QString helpName;
    NumericAttribute<float>* maxTruePeak;
    NumericAttribute<float>* maxMomentary;
    NumericAttribute<float>* maxShortterm;
    NumericAttribute<float>* minIntegrated;
    NumericAttribute<float>* maxIntegrated;
};
