#pragma once

#include <QString>

// Where secrets are kept between runs, away from the settings file. The
// application uses the platform's credential store; tests use an in-memory
// one.
class CredentialStore {
public:
    enum class Result {
        Ok, // done; for a read, the value was found
        NotFound, // read only: the store holds no value for the key
        Unavailable, // the store could not be reached or refused the request
    };

    virtual ~CredentialStore();

    // Runs to completion before returning. error receives a description of
    // a failure; it never holds the value.
    virtual Result read(const QString &key, QString *value, QString *error) = 0;
    virtual Result write(const QString &key, const QString &value, QString *error) = 0;
};
