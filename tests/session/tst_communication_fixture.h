#pragma once

// Shared pieces of the session hub tests: an entry that records the hub's
// notices, the one-time wiring an entry performs, a log of every signal the
// seven models raise (in order), and a capture of debug output.

#include "session/commcb.h"
#include "session/communication.h"
#include "session/udpmachinenode.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaMethod>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QStringList>

#include <functional>

// Stands in for the device entry: keeps every notice as "CODE=data".
class RecordingEntry : public CommCB {
public:
    void inform(QString code, QString data) override
    {
        notices.append(code + QLatin1Char('=') + data);
        if (onNotice)
            onNotice(code, data);
    }
    QStringList codes() const
    {
        QStringList out;
        for (const QString &n : notices)
            out.append(n.section(QLatin1Char('='), 0, 0));
        return out;
    }
    QStringList notices;
    std::function<void(const QString &, const QString &)> onNotice;
};

// What an entry does the first time it opens its hub's session.
inline void wireLikeEntry(Communication &hub, CommCB *owner, bool fullSession)
{
    UdpMachineNode::wireHub(hub);
    hub.owner = owner;
    hub.fullSession = fullSession;
}

inline void clearSharedMeterState()
{
    Communication::keepAliveTicks = 0;
    Communication::pendingAnlgin = false;
    Communication::pendingMix = false;
    Communication::pendingAnlgout = false;
    Communication::pendingDantein = false;
    Communication::pendingAesin = false;
    Communication::pendingAesout = false;
}

// Every signal of the watched objects, as "label.signalName", in the order
// they were raised. Connected like a signal spy, without a slot of its own.
class SignalLog : public QObject {
public:
    void watch(QObject *object, const QString &label)
    {
        object->setObjectName(label);
        const QMetaObject *meta = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                QMetaObject::connect(object, i, this, QObject::staticMetaObject.methodCount(),
                    Qt::DirectConnection, nullptr);
        }
    }
    void watchModels(Communication &hub)
    {
        watch(&hub.inputZR4K, QStringLiteral("input"));
        watch(&hub.mixZR4K, QStringLiteral("mix"));
        watch(&hub.outputZR4K, QStringLiteral("output"));
        watch(&hub.systemZR4K, QStringLiteral("system"));
        watch(&hub.gpiKZ, QStringLiteral("gpi"));
        watch(&hub.presetKZ, QStringLiteral("preset"));
        watch(&hub.extZR4K, QStringLiteral("ext"));
    }
    // The labels of the objects that raised anything, each once, sorted.
    QStringList objects() const
    {
        QStringList out;
        for (const QString &e : events) {
            const QString label = e.section(QLatin1Char('.'), 0, 0);
            if (!out.contains(label))
                out.append(label);
        }
        out.sort();
        return out;
    }
    QStringList events;

    int qt_metacall(QMetaObject::Call call, int id, void **args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0)
            return id;
        if (call == QMetaObject::InvokeMetaMethod) {
            const QObject *from = sender();
            if (from)
                events.append(from->objectName() + QLatin1Char('.')
                    + QString::fromLatin1(from->metaObject()->method(senderSignalIndex()).name()));
            id = -1;
        }
        return id;
    }
};

// Collects every message of the process while it lives.
class MessageCapture {
public:
    MessageCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handler);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    bool contains(const QString &text) const
    {
        for (const QString &m : messages) {
            if (m.contains(text))
                return true;
        }
        return false;
    }
    QStringList messages;

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        if (s_current)
            s_current->messages.append(text);
    }
    static inline MessageCapture *s_current = nullptr;
    QtMessageHandler m_previous;
};
