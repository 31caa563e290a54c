#pragma once

#include "support/allsignalsspy.h"
#include "unit/systemzr4k.h"

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <QString>

#include <memory>

// Hands a full reply item ("DEVICE/SAMPLE:48000") to the parser the hub would
// pick for it, with the top keyword and its slash taken off.
inline void feedSystem(SystemZR4K &model, const QString &item)
{
    const int slash = item.indexOf(QLatin1Char('/'));
    const QString top = item.left(slash).toUpper();
    const QString rest = item.mid(slash + 1);
    if (top == QLatin1String("DEVICE"))
        model.receivedDataDevice(rest);
    else if (top == QLatin1String("NETWORK"))
        model.receivedDataNetwork(rest);
    else if (top == QLatin1String("REMOTE"))
        model.receivedDataRemote(rest);
    else if (top == QLatin1String("LED"))
        model.receivedDataLed(rest);
}

// Spies on the change signal of one property.
inline std::unique_ptr<QSignalSpy> notifySpy(QObject *object, const char *property)
{
    const QMetaObject *mo = object->metaObject();
    const QMetaProperty p = mo->property(mo->indexOfProperty(property));
    return std::make_unique<QSignalSpy>(object, p.notifySignal());
}
