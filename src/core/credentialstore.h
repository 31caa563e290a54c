#pragma once

#include <QString>

#include <functional>

class QObject;

// Where secrets are kept between runs, away from the settings file. The
// application uses the platform's credential store; tests use an in-memory
// one.
//
// Requests are asynchronous, as the platform's store may have to ask the
// user (to unlock or create a keyring) before it answers: a request returns
// at once and its answer arrives later through the event loop. A store may
// also never answer; callers keep their own time-out.
class CredentialStore {
public:
    enum class Result {
        Ok, // done; for a read, the value was found
        NotFound, // read only: the store holds no value for the key
        Unavailable, // the store could not be reached, refused or was cancelled
    };

    struct Reply {
        Result result = Result::Unavailable;
        QString value; // the value read; empty for a write
        QString error; // describes a failure; never holds the value
    };
    using Callback = std::function<void(const Reply &)>;

    virtual ~CredentialStore();

    // Each request answers at most once, never before the call returns, and
    // not at all once context has been destroyed. A write that is answered
    // has taken effect (or failed) whether or not context still exists.
    virtual void read(const QString &key, QObject *context, Callback done) = 0;
    virtual void write(const QString &key, const QString &value, QObject *context, Callback done)
        = 0;

protected:
    // Hands reply to done from the event loop, unless context is gone by then.
    static void answerLater(QObject *context, Callback done, Reply reply);
};
