#pragma once

#include "unit/systemzr4k.h"

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <QString>

#include <memory>
#include <vector>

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

// Spies on every signal an object declares beyond QObject's own.
class AllSignalsSpy {
public:
    explicit AllSignalsSpy(QObject *object)
    {
        const QMetaObject *mo = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(object, m));
        }
    }
    int total() const
    {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// Spies on the change signal of one property.
inline std::unique_ptr<QSignalSpy> notifySpy(QObject *object, const char *property)
{
    const QMetaObject *mo = object->metaObject();
    const QMetaProperty p = mo->property(mo->indexOfProperty(property));
    return std::make_unique<QSignalSpy>(object, p.notifySignal());
}
