#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

// What a unit sends during one session, as a script of steps: each step waits
// until the protocol has written a line that begins with its trigger (an
// empty trigger waits for nothing) and then sends its reply bytes. A trigger
// that begins with "!" is no reply but something the application does at
// that point:
//   "!GET items", "!SET items"  a command handed to the queue
//   "!EXPORT n"                 the export of preset n into "unit_n.plvpreset"
//   "!IMPORT n"                 the import of the step's reply bytes (the file)
//                               into slot n, the file named "song.plvpreset"
//   "!TICKS n"                  n ticks of the answer clock pass in silence
//   "!CONNECT"                  the session logs in again
// The replies of the steps that are no action are the stream's bytes; how
// they are cut into reads is up to the one who feeds them.
class UnitStream {
public:
    struct Step {
        QByteArray trigger;
        QByteArray reply;
    };

    // The unit answers the opening empty line with `prompt`, the password
    // ("secret") with "Login Successful", and the seven identity reads.
    static UnitStream loggedIn(const QByteArray &prompt = "Enter Password\r\n");

    UnitStream &then(const QByteArray &trigger, const QByteArray &reply);
    UnitStream &act(const QByteArray &action, const QByteArray &argument = QByteArray());

    static bool isAction(const Step &step) { return step.trigger.startsWith('!'); }
    // The number of bytes the unit sends.
    int replyBytes() const;

    // The form a fuzzer mutates: cut positions and steps in one byte string
    // that any byte string decodes to. cuts are positions in the unit's bytes
    // at which a read ends.
    QByteArray toFuzzInput(const QList<int> &cuts) const;
    static UnitStream fromFuzzInput(const QByteArray &input, QList<int> *cuts);

    QList<Step> steps;
};

Q_DECLARE_METATYPE(UnitStream)
