#include "demo/vtcp2.h"

VTcp2::VTcp2(QObject *parent) : QObject(parent) { }

VTcp2::~VTcp2() = default;

void VTcp2::qvEngine_setup(int) { setupDone = true; }

void VTcp2::directMessage(QString msg, QString data)
{
    if (msg == QLatin1String("METER_RANDOM"))
        meterRandom = (data == QLatin1String("ON"));
    else if (msg == QLatin1String("METER_VALUE"))
        meterValue = data.toDouble();
}
