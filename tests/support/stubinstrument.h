#pragma once

#include "datamodel/boolattribute.h"
#include "instrument/instrument.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Action;
class InstrumentGroup;

// An instrument of a given class name for tests: content of a settable pixel size, an
// optional rotation, the actions the test gives it (in that order), the settings page
// the test's maker gives, no view, and counts of its per-frame and update-thread calls.
class StubInstrument : public Instrument
{
public:
    explicit StubInstrument(const QString& className = QStringLiteral("StubInstrument"),
                            InstrumentGroup* group = nullptr);
    ~StubInstrument() override;

    QString getLabel() override { return name; }
    int getMinPixelWidth() override { return minPixelWidth; }
    int getMinPixelHeight() override { return minPixelHeight; }
    InstrumentRotation getInstrumentRotation() override { return rotation; }
    // A rotatable instrument takes any rotation but None; one without rotation keeps None.
    void setInstrumentRotation(InstrumentRotation value) override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    QString className() override { return name; }
    std::vector<std::shared_ptr<Action>> getAllActions() override { return actions; }
    void update() override { ++updateCount; }
    void updateAsync() override { ++asyncUpdateCount; }
    // What menuMaker makes; null without one.
    MenuScreen* createMenu() override { return menuMaker ? menuMaker() : nullptr; }

    // A new action of the instrument, appended to its list.
    std::shared_ptr<Action> addTestAction(const QString& actionName, const QString& label = QString());

    int minPixelWidth = 30;
    int minPixelHeight = 30;
    InstrumentRotation rotation = InstrumentRotationNone;
    std::vector<std::shared_ptr<Action>> actions;
    std::function<MenuScreen*()> menuMaker;
    // A setting of the instrument for pages to edit.
    BoolAttribute shown;
    std::atomic<int> updateCount{0};
    std::atomic<int> asyncUpdateCount{0};

private:
    QString name;
};
