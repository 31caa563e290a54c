#pragma once

#include "core/credentialstore.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <utility>

// A credential store that lives in memory, for tests. It answers on the next
// pass of the event loop by default; it can also hold its answers until the
// test lets them go, never answer at all, or refuse every request to stand
// for a system without a credential store.
class MemoryCredentialStore : public CredentialStore {
public:
    enum class Answer {
        Soon, // on the next pass of the event loop
        Held, // when answerHeld() is called
        Never, // requests are taken and forgotten
    };

    void read(const QString &key, QObject *context, Callback done) override;
    void write(const QString &key, const QString &value, QObject *context, Callback done) override;

    void setAvailable(bool available) { m_available = available; }
    void setAnswer(Answer answer) { m_answer = answer; }
    // Carries out the held requests in the order they came, and answers them.
    void answerHeld();
    int heldCount() const { return m_held.size(); }

    // Fills the store directly, as an earlier run would have left it.
    void preset(const QString &key, const QString &value) { m_values.insert(key, value); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QString value(const QString &key) const { return m_values.value(key); }
    int writeCount() const { return m_writes; }
    int requestCount() const { return m_requests; }

private:
    struct Request {
        bool isWrite;
        QString key;
        QString value;
        QPointer<QObject> context;
        Callback done;
    };
    void take(Request request);
    Reply carryOut(const Request &request);

    QHash<QString, QString> m_values;
    QList<Request> m_held;
    Answer m_answer = Answer::Soon;
    bool m_available = true;
    int m_writes = 0;
    int m_requests = 0;
};
