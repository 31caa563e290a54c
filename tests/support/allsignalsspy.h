#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <vector>

// Spies on every signal an object declares beyond QObject's own, so that a
// test catches a wrong signal as well as a missing one.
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

    // How many signals were raised in all.
    int total() const
    {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    }

    // The signature of each raised signal, once per emission, grouped by
    // signal in the order the class declares them.
    QStringList raised() const
    {
        QStringList names;
        for (const auto &spy : spies) {
            for (int c = 0; c < spy->count(); ++c)
                names << QString::fromLatin1(spy->signal());
        }
        return names;
    }

    // The arguments of the first emission of the first signal raised, or none.
    QList<QVariant> firstArguments() const
    {
        for (const auto &spy : spies) {
            if (spy->count())
                return spy->first();
        }
        return {};
    }

    void clear()
    {
        for (const auto &spy : spies)
            spy->clear();
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};
