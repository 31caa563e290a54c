#pragma once

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>

// Reads a model's properties by name, the way the screens bind to them.
class PropertyReader {
public:
    // The property's value; invalid when the object has no such property.
    static QVariant value(const QObject &o, const char *name)
    {
        const QMetaObject *mo = o.metaObject();
        const int index = mo->indexOfProperty(name);
        if (index < 0)
            return QVariant();
        return mo->property(index).read(&o);
    }

    // Element i of a list property, whatever its element type (the type's
    // default past the list's end); invalid when there is no such list.
    static QVariant element(const QObject &o, const char *name, int i)
    {
        const QVariant v = value(o, name);
        const int type = v.userType();
        if (type == qMetaTypeId<QList<QString>>())
            return elementOf<QString>(v, i);
        if (type == qMetaTypeId<QList<bool>>())
            return elementOf<bool>(v, i);
        if (type == qMetaTypeId<QList<int>>())
            return elementOf<int>(v, i);
        if (type == qMetaTypeId<QList<double>>())
            return elementOf<double>(v, i);
        return QVariant();
    }

private:
    template<typename T>
    static QVariant elementOf(const QVariant &v, int i)
    {
        return QVariant::fromValue(v.value<QList<T>>().value(i));
    }
};
