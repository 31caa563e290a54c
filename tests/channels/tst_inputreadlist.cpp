/*
 * Runs initialize() on a model with a recording protocol and compares every text sent with an
 * expected one, character by character. The first four texts cover one analog channel each, the
 * fifth all Dante inputs and the sixth all AES inputs. Both the order of the texts and the order
 * of the items inside them count.
 */
#include "channels/inputzr4k.h"
#include "support/recordingprotocol.h"

#include <QtTest>

// The read list of a full login as the input model hands it to the
// connection: six GET texts, every item behind one blank.
class TestInputReadList : public QObject {
    Q_OBJECT
private slots:
    void initialize();
};

// Every item brings its own leading blank, so the result can follow "GET:" directly.
static QString analogText(int n)
{
    // The sequence is part of the comparison: a key added to the model's read list belongs at the
    // same position here.
    static const char *keys[] = {
        "MUTE",
        "FADER",
        "METER/PRE",
        "METER/POST",
        "NAME",
        "SEL",
        "PAD",
        "PHANT",
        "GAIN",
        "TRIM",
        "PHASE",
        "ALC",
        "COMP/ENABLE",
        "COMP/THRE",
        "COMP/RATIO",
        "COMP/GAIN",
        "COMP/ATK",
        "COMP/REL",
        "COMP/METER",
        "EQ/ENABLE",
        "EQ/LO/GAIN",
        "EQ/LO/FREQ",
        "EQ/LOWCUT",
        "EQ/1/GAIN",
        "EQ/1/FREQ",
        "EQ/1/Q",
        "EQ/2/GAIN",
        "EQ/2/FREQ",
        "EQ/2/Q",
        "EQ/HI/GAIN",
        "EQ/HI/FREQ",
    };
    QString text;
    for (const char *key : keys)
        text += QStringLiteral(" ANLGIN/%1/%2").arg(n).arg(QLatin1String(key));
    return text;
}

void TestInputReadList::initialize()
{
    RecordingProtocol protocol;
    InputZR4K model;
    model.mixerProtocol = &protocol;
    model.initialize();

    QCOMPARE(protocol.calls.size(), 6);
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(protocol.calls.at(n - 1), QStringLiteral("GET:") + analogText(n));
        // One blank for each of the 31 keys, so this number changes with the table in
        // analogText().
        QCOMPARE(protocol.calls.at(n - 1).count(QLatin1Char(' ')), 31);
    }
    QVERIFY(protocol.calls.at(0).startsWith(
        QLatin1String("GET: ANLGIN/1/MUTE ANLGIN/1/FADER ANLGIN/1/METER/PRE ")));
    QCOMPARE(protocol.calls.at(4),
        QStringLiteral("GET: DANTEIN/1/METER DANTEIN/1/NAME DANTEIN/2/METER DANTEIN/2/NAME"
                       " DANTEIN/3/METER DANTEIN/3/NAME DANTEIN/4/METER DANTEIN/4/NAME"));
    QCOMPARE(protocol.calls.at(5),
        QStringLiteral("GET: AESIN/1/MUTE AESIN/1/FADER AESIN/1/METER AESIN/1/NAME"
                       " AESIN/2/MUTE AESIN/2/FADER AESIN/2/METER AESIN/2/NAME"
                       " AESIN/3/MUTE AESIN/3/FADER AESIN/3/METER AESIN/3/NAME"
                       " AESIN/4/MUTE AESIN/4/FADER AESIN/4/METER AESIN/4/NAME"));
    // Neither the USB input nor a send-meter switch is read.
    for (const QString &call : protocol.calls) {
        QVERIFY(!call.contains(QLatin1String("USBIN")));
        QVERIFY(!call.contains(QLatin1String("METER/SEND")));
    }

    // A second login reads the same again.
    model.initialize();
    // mid(6) takes everything after the first login, so a missing or surplus text fails too.
    QCOMPARE(protocol.calls.mid(6), protocol.calls.mid(0, 6));
}

QTEST_GUILESS_MAIN(TestInputReadList)
#include "tst_inputreadlist.moc"
