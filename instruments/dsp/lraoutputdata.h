#pragma once

#include "dsp/outputdata.h"

#include <memory>

class LoudnessLoudnessType;
class LoudnessType;
class LraCalculator;
class ShortOutputData;

// The loudness range of an audio group (position 3 of its loudness list), computed from
// the group's short-term loudness of the same frame, which the list updates first.
// GUI thread only.
class LraOutputData : public OutputData
{
public:
    // The short-term value and the standard are not owned; without a short-term value
    // nothing is measured.
    LraOutputData(ShortOutputData* shortTerm, LoudnessLoudnessType* type);
    ~LraOutputData() override;

    int getData() override { return 0; }
    int getDataNum() override;
    void update() override;
    void updateAsync() override {}
    // getDb.
    virtual float getIntegrated();
    virtual void start();
    virtual void stop();
    virtual void reset();
    virtual bool isRunning();
    // Valid until the next call.
    virtual const char* getText();
    // In LU.
    virtual float getDb();

protected:
    LoudnessType* getLoudnessType() const { return m_loudnessType; }

private:
    ShortOutputData* m_short;
    LoudnessType* m_loudnessType;
    bool m_running = true;
    std::unique_ptr<LraCalculator> m_calculator;
};
