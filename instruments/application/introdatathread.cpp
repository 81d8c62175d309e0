/*
 * Hands out the samples of one file one at a time: getData reads the current sample without
 * moving, while nextSample steps on and marks the end.
 */
#include "introdatathread.h"

#include "application/debug.h"
#include "utility/wavereader.h"

#include <QFile>

#include <cstdio>

IntroDataThread::IntroDataThread()
{
    TRACE_FUNCTION();
}

IntroDataThread::~IntroDataThread()
{
    TRACE_FUNCTION();
    delete m_waveReader;
}

void IntroDataThread::loadIntro(const QString& path)
{
    TRACE_FUNCTION();
    delete m_waveReader;
    m_waveReader = new WaveReader(QFile::encodeName(path).constData(), 1);
    m_loaded = m_waveReader->isLoaded();
}

void IntroDataThread::startIntro()
{
    TRACE_FUNCTION();
    m_sampleIndex = 0;
    m_finished = false;
    m_started = true;
}

short IntroDataThread::getData()
{
    TRACE_FUNCTION();
    if (m_finished)
        return 0;
    if (!m_waveReader) {
        printf("m_waveReader is NULL!\n");
        return 0;
    }
    const int index = m_sampleIndex;
    // loadIntro leaves the position alone, so a shorter file loaded later may end before it; the
    // range test then yields 0.
    if (!m_waveReader->getData() || index < 0 || index >= m_waveReader->getDataSize())
        return 0;
    return m_waveReader->getData()[index];
}

void IntroDataThread::nextSample()
{
    TRACE_FUNCTION();
    if (!m_waveReader)
        return;
    const int next = m_sampleIndex + 1;
    if (next < m_waveReader->getDataSize()) {
        m_sampleIndex = next;
        return;
    }
    // With 3 samples the position runs 0, 1, 2, and the step after 2 arrives here and rewinds.
    m_sampleIndex = 0;
    m_finished = true;
}
