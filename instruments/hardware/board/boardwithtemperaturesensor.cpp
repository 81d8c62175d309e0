#include "boardwithtemperaturesensor.h"

#include "application/debug.h"
#include "hardware/se95.h"

// Sensor positions count the main board as 0, so a slot's sensor sits at slot + 1.
BoardWithTemperatureSensor::BoardWithTemperatureSensor(int slot)
    : Board(slot)
    , m_sensor(nullptr)
{
    TRACE_FUNCTION();
    Q_ASSERT(slot == 0 || slot == 1 || slot == 2);
    m_sensor = new SE95(static_cast<SE95::SensorPosition>(slot + 1));
}

BoardWithTemperatureSensor::~BoardWithTemperatureSensor()
{
    delete m_sensor;
}

void BoardWithTemperatureSensor::onVsync()
{
    TRACE_FUNCTION();
    Board::onVsync();
    m_sensor->updateSensor();
}

float BoardWithTemperatureSensor::getTemperature() const
{
    return m_sensor->getTemperature();
}
