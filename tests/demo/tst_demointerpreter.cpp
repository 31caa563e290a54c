/*
 * Drives the demo unit's command interpreter as a client would and compares its replies byte for
 * byte. Each test builds a unit, connects one or more links to it and feeds text chunks through
 * DemoInterpreter::qvEngine_main, which needs a login before it accepts commands. Parameters,
 * presets and queued follow-up commands belong to the unit and are shared by its links, while
 * login state and the export and import positions belong to the link. Commands that the unit
 * queues for itself run only when a test calls tick().
 */
#include "core/logging.h"
#include "demo/demointerpreter.h"
#include "demo/vtcp2.h"
#include "protocol/demolink.h"

#include <QtTest>

namespace {

// One demo unit and one connection to it, driven chunk by chunk.
struct DemoConnection {
    // The link keeps a plain pointer to the unit, so the unit has to outlive the connection. The
    // tests declare the fixture first for that reason, since locals are destroyed in reverse
    // order.
    explicit DemoConnection(VTcp2 &u)
    {
        link.engine = &u;
        link.demoModel = 3;
        link.hostText = QStringLiteral("127.0.0.3");
    }
    // Starts with an empty reply for every chunk, so the result holds just what this chunk caused
    // and an empty result means the interpreter stayed silent.
    QByteArray send(const QByteArray &chunk)
    {
        QByteArray reply;
        DemoInterpreter::qvEngine_main(link, chunk, reply);
        return reply;
    }
    // Stands in for the periodic call that runs commands the unit queued for itself. No client
    // bytes are involved, so any reply comes from that queue.
    QByteArray tick()
    {
        QByteArray reply;
        DemoInterpreter::takeInjectedCommands(link, reply);
        return reply;
    }
    // The first empty line draws the prompt and the second one is the attempt, so this fits only a
    // unit whose stored password is still empty. A failing QCOMPARE leaves this helper but not the
    // calling test, which then goes on without a login.
    void logIn()
    {
        QCOMPARE(send("\r\n"), QByteArray("Enter Password\r\n"));
        QCOMPARE(send("\r\n"), QByteArray("Login Successful\r\n"));
    }
    // Sends every line of a set-up text, one write per line, replies dropped.
    void sendLines(const QByteArray &lines)
    {
        // Splitting at the line feed leaves the carriage return on the piece, so adding the line
        // feed restores the original ending. The empty piece after the last line feed is skipped,
        // and an empty text sends nothing.
        for (const QByteArray &line : lines.split('\n'))
            if (!line.trimmed().isEmpty())
                send(line + '\n');
    }
    DemoLink link;
};

// A freshly set up unit per test, so no parameter, preset or queued command carries over from one
// test or data row to the next.
struct DemoFixture {
    DemoFixture() { unit.qvEngine_setup(3); }
    VTcp2 unit;
};

} // namespace

class TestDemoInterpreter : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added, so the two names must stay in step.
    void login_data();
    void login();
    void commands_data();
    void commands();
    void presetCommands_data();
    void presetCommands();
    void presetSlotOutsideRangeIsRefused_data();
    void presetSlotOutsideRangeIsRefused();
    void presetLoadReplaysTheSavedRows();
    void presetLoadInsideAPresetDoesNotLoop();
    void exportInChunks();
    void exportOfAnEmptyOrInvalidSlot_data();
    void exportOfAnEmptyOrInvalidSlot();
    void importRoundTrip();
    void importFaults_data();
    void importFaults();
    void trimResetAfterSelect();
    void trimResetGoesToTheLinkThatCausedIt();
    void firmwareUpdateSteps();
    void linkWithoutUnitIsIgnored();
    void passwordsAreNeverTraced();
    void resetConnectionReturnsTransfersToIdle();
};

void TestDemoInterpreter::login_data()
{
    QTest::addColumn<QString>("password"); // stored NETWORK/PASS value
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArray>("replies");
    QTest::addColumn<bool>("loggedIn");
    // Set by a failed attempt. A later successful login does not clear it, as the password case
    // row shows.
    QTest::addColumn<bool>("dropPending");

    QTest::newRow("empty password")
        << "" << QByteArrayList { "\r\n", "\r\n" }
        << QByteArray("Enter Password\r\nLogin Successful\r\n") << true << false;
    QTest::newRow("blanks are trimmed")
        << "" << QByteArrayList { "\r\n", "   \r\n" }
        << QByteArray("Enter Password\r\nLogin Successful\r\n") << true << false;
    QTest::newRow("wrong password")
        << "" << QByteArrayList { "\r\n", "admin\r\n" }
        << QByteArray("Enter Password\r\nLogin Failed.\r\n") << false << true;
    // A first line with text in it is taken as an attempt straight away, so it gets the failure
    // reply and no prompt.
    QTest::newRow("attempt without prompt")
        << "" << QByteArrayList { "x\r\n" } << QByteArray("Login Failed.\r\n") << false << true;
    // The table holds the password with its quotes, but the client types it without them.
    QTest::newRow("stored password without quotes")
        << "\"Secret 1\"" << QByteArrayList { "\r\n", "Secret 1\r\n" }
        << QByteArray("Enter Password\r\nLogin Successful\r\n") << true << false;
    // A failed attempt does not end the dialogue: the next line is again taken as a password,
    // without a second prompt.
    QTest::newRow("password case matters")
        << "\"Secret\"" << QByteArrayList { "\r\n", "SECRET\r\n", "Secret\r\n" }
        << QByteArray("Enter Password\r\nLogin Failed.\r\nLogin Successful\r\n") << true << true;
    // The explicit length of 7 (2 + 1 + 4 bytes) keeps the text behind the NUL, which a plain
    // literal would lose. The attempt also passes without a line ending.
    QTest::newRow("bytes after a NUL are ignored")
        << "\"pw\"" << QByteArrayList { "\r\n", QByteArray("pw\0junk", 7) }
        << QByteArray("Enter Password\r\nLogin Successful\r\n") << true << false;
    QTest::newRow("empty line after login draws nothing")
        << "" << QByteArrayList { "\r\n", "\r\n", "\r\n", "\n" }
        << QByteArray("Enter Password\r\nLogin Successful\r\n") << true << false;
}

void TestDemoInterpreter::login()
{
    QFETCH(QString, password);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArray, replies);
    QFETCH(bool, loggedIn);
    QFETCH(bool, dropPending);

    DemoFixture f;
    // findParameter returns -1 for an unknown key, which the cast would turn into a huge index, so
    // this works only for a key that setup has put into the table. Writing the value directly
    // avoids the need to log in first.
    f.unit.parameters[size_t(f.unit.findParameter("NETWORK/PASS"))]->value = password;
    DemoConnection c(f.unit);
    QByteArray all;
    // Joining the replies checks their order too, and an unexpected answer to a chunk that should
    // be silent shows up as extra text.
    for (const QByteArray &chunk : chunks)
        all += c.send(chunk);
    QCOMPARE(all, replies);
    QCOMPARE(c.link.loggedIn, loggedIn);
    QCOMPARE(c.link.dropPending, dropPending);
}

void TestDemoInterpreter::commands_data()
{
    QTest::addColumn<QByteArray>("setup"); // lines sent first, replies dropped
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("reply");

    // Text values are stored and returned with their quotes, numbers without. The tag is echoed at
    // its place in the list, and a blank follows every item, hence the one before the line ending.
    QTest::newRow("get known keys")
        << QByteArray()
        << QByteArray("GET DEVICE/NAME DEVICE/MODELNAME DEVICE/SERIAL CID:ALLGET\r\n")
        << QByteArray("OK GET DEVICE/NAME:\"KX-7POUT/E\" DEVICE/MODELNAME:\"KX-7P(Demo "
                      "mode)\" DEVICE/SERIAL:1000003 CID:ALLGET \r\n");
    QTest::newRow("get finds a key of another case")
        << QByteArray() << QByteArray("GET ANLGIN/1/PAD CID:7\r\n")
        << QByteArray("OK GET ANLGIN/1/PAD:OFF CID:7 \r\n");
    // An unknown key yields ERR1 for itself only, and the keys after it are still answered.
    QTest::newRow("get of an unknown key")
        << QByteArray() << QByteArray("GET DEVICE/VER/PROTOCOL NETWORK/MAC\r\n")
        << QByteArray("OK GET DEVICE/VER/PROTOCOL:ERR1 NETWORK/MAC:0200AB3C4D5E \r\n");
    // In a GET the tag ends the list, so DEVICE/NAME behind it gets no answer.
    QTest::newRow("nothing after a tag is answered")
        << QByteArray() << QByteArray("GET CID:1 DEVICE/NAME\r\n")
        << QByteArray("OK GET CID:1 \r\n");
    // VOLUME1 and VOLUME/1 are different keys and only the second has a row, while both spellings
    // of the high cut key are answered.
    QTest::newRow("client area keys are not in the table")
        << QByteArray()
        << QByteArray(
               "GET AREA/1/VOLUME1 AREA/1/VOLUME/1 ANLGOUT/1/EQ/HICUT ANLGOUT/1/EQ/HIGHCUT\r\n")
        << QByteArray("OK GET AREA/1/VOLUME1:ERR1 AREA/1/VOLUME/1:ANLGIN1 ANLGOUT/1/EQ/HICUT:OFF "
                      "ANLGOUT/1/EQ/HIGHCUT:OFF \r\n");
    // On a fresh unit a slot reads as cleared and its empty name still comes back in quotes.
    // PRESET/NAME without a slot number is no valid query.
    QTest::newRow("preset queries")
        << QByteArray()
        << QByteArray("GET PRESET/CUR PRESET/CMP PRESET/NAME PRESET/3/NAME PRESET/3/LOCK "
                      "PRESET/3/CLEARED\r\n")
        << QByteArray("OK GET PRESET/CUR:1 PRESET/CMP:DIFF PRESET/NAME:ERR1 "
                      "PRESET/3/NAME:\"\" PRESET/3/LOCK:OFF PRESET/3/CLEARED:TRUE \r\n");
    // A SET reply is "OK SET ", the tags, then a blank and the line ending, followed by one NOTIFY
    // line per changed value. Without a tag the two blanks meet, which gives the double blank seen
    // in other rows.
    QTest::newRow("set with notice")
        << QByteArray() << QByteArray("SET ANLGOUT/1/FADER:-10.0 CID:1234\r\n")
        << QByteArray("OK SET CID:1234 \r\n NOTIFY ANLGOUT/1/FADER:-10.0\r\n");
    // Notices depend on the stored value: the set-up line has already written -10.0, so the second
    // write changes nothing and only its tag comes back.
    QTest::newRow("set of the stored value has no notice")
        << QByteArray("SET ANLGOUT/1/FADER:-10.0 CID:1\r\n")
        << QByteArray("SET ANLGOUT/1/FADER:-10.0 CID:1234\r\n")
        << QByteArray("OK SET CID:1234 \r\n");
    // Meter requests are acknowledged with their tag but raise no notice.
    QTest::newRow("meter request")
        << QByteArray() << QByteArray("SET METER/TOTAL:10000 METER/INTERVAL:100 CID:42\r\n")
        << QByteArray("OK SET CID:42 \r\n");
    // Keys, plain values and the tag become upper case, while the text between quotes keeps the
    // case it was sent in.
    QTest::newRow("lower case is upper-cased outside quotes")
        << QByteArray() << QByteArray("set anlgout/2/mute:on anlgin/1/name:\"Vocal mic\" cid:9\r\n")
        << QByteArray("OK SET CID:9 \r\n NOTIFY ANLGOUT/2/MUTE:ON\r\n NOTIFY ANLGIN/1/NAME:\"Vocal "
                      "mic\"\r\n");
    QTest::newRow("notice names the key as sent")
        << QByteArray() << QByteArray("SET ANLGIN/2/PAD:ON\r\n")
        << QByteArray("OK SET  \r\n NOTIFY ANLGIN/2/PAD:ON\r\n");
    QTest::newRow("a quoted value keeps its colons")
        << QByteArray() << QByteArray("SET ANLGIN/1/NAME:\"a:b\" CID:1\r\n")
        << QByteArray("OK SET CID:1 \r\n NOTIFY ANLGIN/1/NAME:\"a:b\"\r\n");
    // Here the value begins and ends next to colons and contains a blank, so cutting it at either
    // would damage it or shift the items that follow.
    QTest::newRow("a quoted value is read back whole, its neighbours unchanged")
        << QByteArray("SET ANLGIN/1/NAME:\":a: b:\" ANLGIN/2/NAME:\"c:\"\r\n")
        << QByteArray("GET ANLGIN/1/NAME ANLGIN/2/NAME ANLGIN/3/NAME LED/BRIGHT CID:2\r\n")
        << QByteArray("OK GET ANLGIN/1/NAME:\":a: b:\" ANLGIN/2/NAME:\"c:\" "
                      "ANLGIN/3/NAME:\"Analog Input 3\" LED/BRIGHT:1 CID:2 \r\n");
    // The closing quote lies before c, so the value runs on to the next colon and the rest, :d, is
    // dropped. The c is outside the quotes and is therefore upper-cased.
    QTest::newRow("a quoted value ends at the first colon after its closing quote")
        << QByteArray() << QByteArray("SET ANLGIN/1/NAME:\"a:b\"c:d\r\n")
        << QByteArray("OK SET  \r\n NOTIFY ANLGIN/1/NAME:\"a:b\"C\r\n");
    QTest::newRow("a quote left open is closed")
        << QByteArray() << QByteArray("SET ANLGIN/1/NAME:\"a:b\r\n")
        << QByteArray("OK SET  \r\n NOTIFY ANLGIN/1/NAME:\"a:b\"\r\n");
    // From 3:4 only the 3 is stored and notified.
    QTest::newRow("an unquoted value stops at its second colon")
        << QByteArray() << QByteArray("SET LED/BRIGHT:3:4\r\n")
        << QByteArray("OK SET  \r\n NOTIFY LED/BRIGHT:3\r\n");
    // With no colon there is no value to take, so the word dummy is stored in its place and
    // notified like any other change.
    QTest::newRow("an item without colon gets dummy")
        << QByteArray() << QByteArray("SET LED/BRIGHT CID:3\r\n")
        << QByteArray("OK SET CID:3 \r\n NOTIFY LED/BRIGHT:dummy\r\n");
    // Unlike in a GET, a tag does not end the line: LED/BRIGHT after the first tag is still set.
    // The tags are joined without a separator.
    QTest::newRow("several tags follow each other")
        << QByteArray() << QByteArray("SET CID:1 LED/BRIGHT:2 CID:2\r\n")
        << QByteArray("OK SET CID:1CID:2 \r\n NOTIFY LED/BRIGHT:2\r\n");
    // Setting a key that has no row adds one, so the GET that would give ERR1 on a fresh unit now
    // finds MIX2. The similar VOLUME/1 row keeps its own value.
    QTest::newRow("a new key becomes a row")
        << QByteArray("SET AREA/1/VOLUME1:MIX2\r\n")
        << QByteArray("GET AREA/1/VOLUME1 AREA/1/VOLUME/1\r\n")
        << QByteArray("OK GET AREA/1/VOLUME1:MIX2 AREA/1/VOLUME/1:ANLGIN1 \r\n");
    // If the tag had been stored, the GET would return 77. Instead CID is echoed as a tag, here
    // without a value.
    QTest::newRow("a tag never becomes a row")
        << QByteArray("SET CID:77\r\n") << QByteArray("GET CID\r\n")
        << QByteArray("OK GET CID \r\n");
    // Lines are handled one after the other, so the notice of the first comes before the reply to
    // the second, and that second line already reads the new value.
    QTest::newRow("two lines in one chunk")
        << QByteArray() << QByteArray("SET LED/BRIGHT:3 CID:1\r\nGET LED/BRIGHT CID:2\r\n")
        << QByteArray("OK SET CID:1 \r\n NOTIFY LED/BRIGHT:3\r\nOK GET LED/BRIGHT:3 CID:2 \r\n");
    QTest::newRow("another command word draws nothing")
        << QByteArray() << QByteArray("PING DEVICE/NAME\r\n") << QByteArray();
    QTest::newRow("a line of blanks draws nothing")
        << QByteArray() << QByteArray("   \r\n") << QByteArray();
    // The unit already has this mode, so the request is acknowledged without a notice.
    QTest::newRow("mixer mode of the same value")
        << QByteArray() << QByteArray("SET DEVICE/MIXERMODE:MIXER CID:5\r\n")
        << QByteArray("OK SET CID:5 \r\n");
}

void TestDemoInterpreter::commands()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, reply);

    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // The set-up goes over the same logged-in connection, and its replies must not mix with the
    // one compared next.
    c.sendLines(setup);
    QCOMPARE(c.send(line), reply);
}

void TestDemoInterpreter::presetCommands_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("query"); // a GET sent afterwards
    QTest::addColumn<QByteArray>("answer");

    // A save stops the handling of its line, so the tag behind it is never reached and is missing
    // from the reply. Only slot 3 counts as used afterwards.
    QTest::newRow("save ends the line before its tag")
        << QByteArray() << QByteArray("SET PRESET/SAVE:3 CID:1\r\n") << QByteArray("OK SET  \r\n")
        << QByteArray("GET PRESET/3/CLEARED PRESET/4/CLEARED\r\n")
        << QByteArray("OK GET PRESET/3/CLEARED:FALSE PRESET/4/CLEARED:TRUE \r\n");
    // In contrast to a save, a clear lets the line go on, so the tag is returned and the clear
    // itself is notified.
    QTest::newRow("clear keeps the tag")
        << QByteArray("SET PRESET/SAVE:3\r\n") << QByteArray("SET PRESET/3/CLEAR:EXE CID:2\r\n")
        << QByteArray("OK SET CID:2 \r\n NOTIFY PRESET/3/CLEAR:EXE\r\n")
        << QByteArray("GET PRESET/3/CLEARED\r\n")
        << QByteArray("OK GET PRESET/3/CLEARED:TRUE \r\n");
    // The quotes are removed for storage and put back in the notice and in the answer to a GET.
    // Setting a name also ends the line, so CID:3 is not returned.
    QTest::newRow("name is stored without quotes")
        << QByteArray() << QByteArray("SET PRESET/3/NAME:\"My Preset\" CID:3\r\n")
        << QByteArray("OK SET  \r\n NOTIFY PRESET/3/NAME:\"My Preset\"\r\n")
        << QByteArray("GET PRESET/3/NAME CID:4\r\n")
        << QByteArray("OK GET PRESET/3/NAME:\"My Preset\" CID:4 \r\n");
    // Neither the blank after the first colon nor the colon before the closing quote may shorten
    // the name, and the next item of the query must still be found.
    QTest::newRow("name keeps everything after a colon")
        << QByteArray() << QByteArray("SET PRESET/3/NAME:\"Talk: A:\"\r\n")
        << QByteArray("OK SET  \r\n NOTIFY PRESET/3/NAME:\"Talk: A:\"\r\n")
        << QByteArray("GET PRESET/3/NAME PRESET/3/LOCK\r\n")
        << QByteArray("OK GET PRESET/3/NAME:\"Talk: A:\" PRESET/3/LOCK:OFF \r\n");
    QTest::newRow("lock") << QByteArray() << QByteArray("SET PRESET/5/LOCK:ON\r\n")
                          << QByteArray("OK SET  \r\n NOTIFY PRESET/5/LOCK:ON\r\n")
                          << QByteArray("GET PRESET/5/LOCK\r\n")
                          << QByteArray("OK GET PRESET/5/LOCK:ON \r\n");
    // A copy raises no notice and ends its line before the tag, so the follow-up query is the only
    // visible sign that slot 7 is now in use.
    QTest::newRow("copy marks the target used")
        << QByteArray("SET PRESET/SAVE:3\r\n") << QByteArray("SET PRESET/3/COPY:7 CID:5\r\n")
        << QByteArray("OK SET  \r\n") << QByteArray("GET PRESET/7/CLEARED\r\n")
        << QByteArray("OK GET PRESET/7/CLEARED:FALSE \r\n");
    // Keys such as PRESET/CMP can be read but not set: they raise no notice, the line goes on to
    // its tag, and the comparison still reads DIFF.
    QTest::newRow("a preset key of two parts is ignored")
        << QByteArray() << QByteArray("SET PRESET/NAME:X PRESET/CMP:SAME CID:6\r\n")
        << QByteArray("OK SET CID:6 \r\n") << QByteArray("GET PRESET/CMP\r\n")
        << QByteArray("OK GET PRESET/CMP:DIFF \r\n");
    // Only known third parts act on a preset. MEMO is stored as an ordinary row, so it is
    // notified, can be read back and leaves the tag in place.
    QTest::newRow("other third part is a parameter")
        << QByteArray() << QByteArray("SET PRESET/2/MEMO:HI CID:8\r\n")
        << QByteArray("OK SET CID:8 \r\n NOTIFY PRESET/2/MEMO:HI\r\n")
        << QByteArray("GET PRESET/2/MEMO\r\n") << QByteArray("OK GET PRESET/2/MEMO:HI \r\n");
}

void TestDemoInterpreter::presetCommands()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, answer);

    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    c.sendLines(setup);
    QCOMPARE(c.send(line), reply);
    QCOMPARE(c.send(query), answer);
}

// A refused SET is still acknowledged with OK and differs only by the absence of a notice, so the
// test also has to look at the unit's state. Load and clear return the tag as they do for a valid
// slot.
void TestDemoInterpreter::presetSlotOutsideRangeIsRefused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("save 0") << QByteArray("SET PRESET/SAVE:0 CID:1\r\n")
                            << QByteArray("OK SET  \r\n");
    QTest::newRow("save 51") << QByteArray("SET PRESET/SAVE:51\r\n") << QByteArray("OK SET  \r\n");
    // Text that is not a number is treated like a slot outside the range.
    QTest::newRow("save word") << QByteArray("SET PRESET/SAVE:X\r\n") << QByteArray("OK SET  \r\n");
    QTest::newRow("load 51") << QByteArray("SET PRESET/LOAD:51 CID:2\r\n")
                             << QByteArray("OK SET CID:2 \r\n");
    QTest::newRow("name 0") << QByteArray("SET PRESET/0/NAME:\"A\"\r\n")
                            << QByteArray("OK SET  \r\n");
    QTest::newRow("lock -1") << QByteArray("SET PRESET/-1/LOCK:ON\r\n")
                             << QByteArray("OK SET  \r\n");
    QTest::newRow("clear 1000") << QByteArray("SET PRESET/1000/CLEAR:EXE CID:3\r\n")
                                << QByteArray("OK SET CID:3 \r\n");
    QTest::newRow("copy from 60") << QByteArray("SET PRESET/60/COPY:2\r\n")
                                  << QByteArray("OK SET  \r\n");
    // The source is valid and in use here, so the refusal can come only from the target.
    QTest::newRow("copy to 51") << QByteArray("SET PRESET/1/COPY:51\r\n")
                                << QByteArray("OK SET  \r\n");
    QTest::newRow("query 0")
        << QByteArray("GET PRESET/0/NAME PRESET/51/LOCK PRESET/X/CLEARED CID:4\r\n")
        << QByteArray(
               "OK GET PRESET/0/NAME:ERR1 PRESET/51/LOCK:ERR1 PRESET/X/CLEARED:ERR1 CID:4 \r\n");
}

void TestDemoInterpreter::presetSlotOutsideRangeIsRefused()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, reply);

    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // Slot 1 gets content first, so a copy from it would have something to write if its target
    // were not checked.
    c.send("SET PRESET/SAVE:1\r\n");
    QCOMPARE(c.send(line), reply);
    QVERIFY(!f.unit.presetCleared[0]);
    // Slot numbers start at 1 but the arrays at 0, so slot 1 is index 0 and this loop covers all
    // the other slots.
    for (int s = 1; s < VTcp2::kPresetCount; ++s) {
        QVERIFY(f.unit.presetCleared[size_t(s)]);
        QVERIFY(f.unit.presetLines[size_t(s)].isEmpty());
        QVERIFY(f.unit.presetNames[size_t(s)].isEmpty());
        QVERIFY(!f.unit.presetLocked[size_t(s)]);
    }
    // The table keeps its size, which shows that a refused preset key is not stored as a new
    // parameter row instead.
    QCOMPARE(int(f.unit.parameters.size()), 571);
}

void TestDemoInterpreter::presetLoadReplaysTheSavedRows()
{
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // The values saved in slot 2 are changed again afterwards, so the load has differences to
    // restore and notify.
    c.sendLines("SET ANLGOUT/1/FADER:-10.0 ANLGIN/2/TRIM:-4.5\r\n"
                "SET PRESET/SAVE:2\r\n"
                "SET ANLGOUT/1/FADER:-20.0 DEVICE/MODELNAME:\"Stage\" DEVICE/NAME:\"X\"\r\n");
    // A save keeps one line per table row in the form KEY:VALUE, in table order.
    QCOMPARE(f.unit.presetLines[1].size(), 571);
    QCOMPARE(f.unit.presetLines[1].at(3), QStringLiteral("LED/BRIGHT:1"));
    // Drops whatever the set-up may have queued, so the later comparison sees only what the load
    // itself queues.
    f.unit.injectedCommands.clear();

    const QByteArray reply = c.send("SET PRESET/LOAD:2 CID:8\r\n");
    // The load's own line, then one untagged SET reply per row but DEVICE/NAME.
    QVERIFY(reply.startsWith("OK SET CID:8 \r\nOK SET  \r\n"));
    // 571 rows without DEVICE/NAME leave 570 replies, plus one for the load's own line.
    QCOMPARE(reply.count("OK SET "), 1 + 570);
    QVERIFY(reply.contains(" NOTIFY ANLGOUT/1/FADER:-10.0\r\n"));
    QVERIFY(reply.contains(" NOTIFY DEVICE/MODELNAME:\"KX-7P(Demo mode)\"\r\n"));
    // The unit keeps its current name: the saved one is neither applied nor mentioned, so row 0
    // still holds the X set after the save.
    QVERIFY(!reply.contains("DEVICE/NAME"));
    QCOMPARE(f.unit.parameters[0]->value, QStringLiteral("\"X\""));
    // The replayed selects reset every trim a tick later.
    QCOMPARE(f.unit.injectedCommands,
        QStringLiteral("SET ANLGIN/1/TRIM:0.0\r\nSET ANLGIN/2/TRIM:0.0\r\n"
                       "SET ANLGIN/3/TRIM:0.0\r\nSET ANLGIN/4/TRIM:0.0\r\n"));
    // Only input 2's restored trim differs from 0.0, so only it is notified.
    QCOMPARE(c.tick(),
        QByteArray(
            "OK SET  \r\nOK SET  \r\n NOTIFY ANLGIN/2/TRIM:0.0\r\nOK SET  \r\nOK SET  \r\n"));
    // Taking the commands empties the queue, so a second tick would not reset the trims again.
    QVERIFY(f.unit.injectedCommands.isEmpty());
}

// A slot that names itself would replay without end if a load were obeyed during a replay.
void TestDemoInterpreter::presetLoadInsideAPresetDoesNotLoop()
{
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // The rows are written directly into slot 5, index 4, to get a load command among them. The
    // slot must also be marked as used, as a save would do.
    f.unit.presetLines[4] = QStringList { "PRESET/LOAD:5", "LED/BRIGHT:2" };
    f.unit.presetCleared[4] = false;
    // The nested load gets its plain OK line but starts nothing, and the replay goes on with the
    // next row, so there are three OK lines in all.
    QCOMPARE(c.send("SET PRESET/LOAD:5 CID:1\r\n"),
        QByteArray("OK SET CID:1 \r\nOK SET  \r\nOK SET  \r\n NOTIFY LED/BRIGHT:2\r\n"));
}

namespace {

// Runs a whole export of one slot as the client does and returns the text.
QByteArray exportSlot(DemoConnection &c, int slot, QByteArrayList *replies = nullptr)
{
    const QByteArray n = QByteArray::number(slot);
    QByteArray reply = c.send("GET CID:EXPORTSTART EXPORT/PRESET/" + n + ":STA\r\n");
    if (replies)
        replies->append(reply);
    // Sizes are sent in hexadecimal: SIZE:200 followed by the line ending gives 512 here.
    const int size = reply.mid(reply.indexOf("SIZE:") + 5).trimmed().toInt(nullptr, 16);
    QByteArray text;
    // The bound keeps a missing end reply from hanging the test. At 512 bytes per chunk it allows
    // about 500,000 bytes.
    for (int guard = 0; guard < 1000; ++guard) {
        reply = c.send("GET CID:EXPORTDATA EXPORT/PRESET/" + n + ":BIN\r\n");
        if (replies)
            replies->append(reply);
        // The end reply has no line ending. A data reply ends with one, so exported text can never
        // be mistaken for the end.
        if (reply.endsWith(":END"))
            break;
        // The blank in the search text matters: the header also contains :BIN after the slot
        // number, but only the payload mark has a blank in front and a colon behind. The 2 removes
        // the line ending that follows the payload.
        const int bin = reply.indexOf(" BIN:") + 5;
        text += reply.mid(bin, reply.size() - bin - 2);
    }
    // QCOMPARE cannot be used in a function that returns a value, so a wrong size is only reported
    // here and the caller compares the text itself.
    if (text.size() != size)
        qWarning() << "export size" << text.size() << "announced" << size;
    return text;
}

// Imports bytes into a slot as the client does and returns every reply.
QByteArrayList importSlot(DemoConnection &c, int slot, const QByteArray &bytes)
{
    const QByteArray n = QByteArray::number(slot);
    QByteArrayList replies;
    // The total size goes first, in hexadecimal, because the end command is checked against it.
    replies << c.send("SET IMPORT/PRESET/" + n + ":STA SIZE:" + QByteArray::number(bytes.size(), 16)
        + " CID:IMPORTSTART \r\n");
    // Sends up to 512 bytes at a time with size and offset in hexadecimal. For example, 600 bytes
    // go out as SIZE:200 OFFSET:0 and SIZE:58 OFFSET:200. The payload has line endings of its own,
    // so the receiver has to go by SIZE.
    for (int offset = 0; offset < bytes.size(); offset += 512) {
        const QByteArray chunk = bytes.mid(offset, 512);
        replies << c.send("SET CID:IMPORTDATA IMPORT/PRESET/" + n
            + ":BIN SIZE:" + QByteArray::number(chunk.size(), 16)
            + " OFFSET:" + QByteArray::number(offset, 16) + " BIN:" + chunk + "\r\n");
    }
    // The result thus holds the start reply first, the end reply last and one reply per chunk
    // between them.
    replies << c.send("SET CID:IMPORTEND IMPORT/PRESET/" + n + ":END\r\n");
    return replies;
}

} // namespace

void TestDemoInterpreter::exportInChunks()
{
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // The accented letter takes two bytes in UTF-8, so sizes and offsets counted in characters
    // instead of bytes would not match.
    c.send("SET ANLGIN/1/NAME:\"Vocal \xc3\xa9\"\r\n");
    c.send("SET PRESET/SAVE:12\r\n");

    QByteArray expected;
    // Builds the exported form by hand: every saved row becomes a complete SET command line.
    for (const QString &line : f.unit.presetLines[11])
        expected += "SET " + line.toUtf8() + "\r\n";
    // The checks below expect two full chunks and a shorter one after them, so the text must be
    // longer than 1024 bytes.
    QVERIFY(expected.size() > 2 * 512);

    QByteArrayList replies;
    QCOMPARE(exportSlot(c, 12, &replies), expected);
    QCOMPARE(replies.first(),
        "OK GET CID:EXPORTSTART SIZE:" + QByteArray::number(expected.size(), 16) + "\r\n");
    QVERIFY(replies.at(1).startsWith(
        "OK GET CID:EXPORTDATA EXPORT/PRESET/12:BIN SIZE:200 OFFSET:0 BIN:SET "));
    QVERIFY(replies.at(2).startsWith(
        "OK GET CID:EXPORTDATA EXPORT/PRESET/12:BIN SIZE:200 OFFSET:200 BIN:"));
    // The remainder is the size of the last data chunk. With 1300 bytes it would be 276, sent as
    // SIZE:114 at OFFSET:400. This needs a text that is not an exact multiple of 512.
    const int last = expected.size() % 512;
    QVERIFY(replies.at(replies.size() - 2)
                .startsWith("OK GET CID:EXPORTDATA EXPORT/PRESET/12:BIN SIZE:"
                    + QByteArray::number(last, 16)
                    + " OFFSET:" + QByteArray::number(expected.size() - last, 16) + " BIN:"));
    QCOMPARE(replies.last(), QByteArray("OK GET CID:EXPORTDATA EXPORT/PRESET/12:END"));
    // An offset of -1 means that no export is running, and the end reply has to bring the link
    // back to it.
    QCOMPARE(c.link.exportOffset, -1);
}

// An unused slot and a slot number outside the range are answered alike, with size 0 and an
// immediate end.
void TestDemoInterpreter::exportOfAnEmptyOrInvalidSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("empty slot") << 4;
    QTest::newRow("slot 0") << 0;
    QTest::newRow("slot 51") << 51;
    QTest::newRow("slot 99") << 99;
}

void TestDemoInterpreter::exportOfAnEmptyOrInvalidSlot()
{
    QFETCH(int, slot);
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // With slot 1 in use, an export that fell back to another slot would announce a size other
    // than 0.
    c.send("SET PRESET/SAVE:1\r\n");
    const QByteArray n = QByteArray::number(slot);
    QCOMPARE(c.send("GET CID:EXPORTSTART EXPORT/PRESET/" + n + ":STA\r\n"),
        QByteArray("OK GET CID:EXPORTSTART SIZE:0\r\n"));
    QCOMPARE(c.send("GET CID:EXPORTDATA EXPORT/PRESET/" + n + ":BIN\r\n"),
        "OK GET CID:EXPORTDATA EXPORT/PRESET/" + n + ":END");
    QCOMPARE(c.link.exportOffset, -1);
}

void TestDemoInterpreter::importRoundTrip()
{
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // NEW/KEY adds a row to the 571 of a fresh unit, which explains the 572 lines below and shows
    // that added rows survive the transfer.
    c.send("SET ANLGOUT/2/FADER:-7.5 NEW/KEY:1\r\n");
    c.send("SET PRESET/SAVE:12\r\n");
    // Name and lock are set before the import to show that it replaces only the rows and the used
    // mark of its slot.
    c.send("SET PRESET/20/NAME:\"Kept\"\r\n");
    c.send("SET PRESET/20/LOCK:ON\r\n");
    const QByteArray text = exportSlot(c, 12);
    QCOMPARE(f.unit.presetLines[11].size(), 572);

    const QByteArrayList replies = importSlot(c, 20, text);
    QCOMPARE(replies.first(), QByteArray("SET OK CID:IMPORTSTART\r\n"));
    // Skips the first and the last reply, which belong to start and end and are checked
    // separately.
    for (int i = 1; i + 1 < replies.size(); ++i)
        QCOMPARE(replies.at(i), QByteArray("SET OK CID:IMPORTDATA\r\n"));
    QCOMPARE(replies.last(), QByteArray("SET OK SET CID:IMPORTEND\r\n"));
    QCOMPARE(c.link.importReceived, -1);

    QCOMPARE(f.unit.presetLines[19], f.unit.presetLines[11]);
    QVERIFY(!f.unit.presetCleared[19]);
    QCOMPARE(f.unit.presetNames[19], QStringLiteral("Kept"));
    QVERIFY(f.unit.presetLocked[19]);
    QCOMPARE(exportSlot(c, 20), text);

    // Loading the imported slot applies what loading the source applies.
    c.send("SET ANLGOUT/2/FADER:0.0\r\n");
    const QByteArray fromImport = c.send("SET PRESET/LOAD:20\r\n");
    // Moves the fader away again. Otherwise the first load would have left -7.5 in place and the
    // second would have no change to notify, so the two replies would differ.
    c.send("SET ANLGOUT/2/FADER:0.0\r\n");
    QCOMPARE(c.send("SET PRESET/LOAD:12\r\n"), fromImport);
    QVERIFY(fromImport.contains(" NOTIFY ANLGOUT/2/FADER:-7.5\r\n"));
}

// Start and data commands are answered with OK even when they are faulty. The link remembers the
// fault, and only the end command reports it.
void TestDemoInterpreter::importFaults_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("replies");
    QTest::addColumn<int>("slot"); // slot that must stay empty

    const QByteArray start = "SET OK CID:IMPORTSTART\r\n";
    const QByteArray data = "SET OK CID:IMPORTDATA\r\n";
    // The failure reply names the slot and adds ERR1, while the reply to a successful end carries
    // neither.
    auto failed = [](int n) {
        return "SET OK SET CID:IMPORTEND IMPORT/PRESET/" + QByteArray::number(n) + ":ERR1\r\n";
    };

    QTest::newRow("slot 0")
        << QByteArrayList { "SET IMPORT/PRESET/0:STA SIZE:4 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/0:BIN SIZE:4 OFFSET:0 BIN:A:1\n\r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/0:END\r\n" }
        << QByteArrayList { start, data, failed(0) } << 1;
    QTest::newRow("slot 51")
        << QByteArrayList { "SET IMPORT/PRESET/51:STA SIZE:4 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/51:END\r\n" }
        << QByteArrayList { start, failed(51) } << 1;
    // The largest signed 32-bit number must be refused as a size and not reserved as a buffer.
    QTest::newRow("size beyond the limit")
        << QByteArrayList { "SET IMPORT/PRESET/2:STA SIZE:7fffffff CID:IMPORTSTART \r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { start, failed(2) } << 2;
    // Offset 2 plus 4 bytes reaches 6 in an import of 4 bytes. The correct chunk sent afterwards
    // does not repair it: one bad chunk spoils the whole import.
    QTest::newRow("chunk past the buffer")
        << QByteArrayList { "SET IMPORT/PRESET/2:STA SIZE:4 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:4 OFFSET:2 BIN:A:1\n\r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:4 OFFSET:0 BIN:A:1\n\r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { start, data, data, failed(2) } << 2;
    // Offset 7ffffffe plus 4 no longer fits a signed 32-bit number, so a wrapped sum must not make
    // the chunk look as if it fits.
    QTest::newRow("chunk at a huge offset")
        << QByteArrayList { "SET IMPORT/PRESET/2:STA SIZE:4 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:4 OFFSET:7ffffffe BIN:A:1\n\r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { start, data, failed(2) } << 2;
    // SIZE:40 is hexadecimal for 64 bytes, but the chunk carries 4.
    QTest::newRow("fewer bytes than its size")
        << QByteArrayList { "SET IMPORT/PRESET/2:STA SIZE:40 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:40 OFFSET:0 BIN:A:1\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { start, data, failed(2) } << 2;
    QTest::newRow("size not a number")
        << QByteArrayList { "SET IMPORT/PRESET/2:STA SIZE:4 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:zz OFFSET:0 BIN:A:1\n\r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { start, data, failed(2) } << 2;
    // Each chunk fits by itself, as 0 + 4 is within 6, but together they bring 8 bytes. The amount
    // received has to be checked as well as the position.
    QTest::newRow("more bytes than announced")
        << QByteArrayList { "SET IMPORT/PRESET/2:STA SIZE:6 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:4 OFFSET:0 BIN:A:1\n\r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:4 OFFSET:0 BIN:B:2\n\r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { start, data, data, failed(2) } << 2;
    QTest::newRow("end before all data")
        << QByteArrayList { "SET IMPORT/PRESET/2:STA SIZE:8 CID:IMPORTSTART \r\n",
               "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:4 OFFSET:0 BIN:A:1\n\r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { start, data, failed(2) } << 2;
    // Without a start there is no buffer and no announced size, so the data is acknowledged but
    // dropped and the end fails.
    QTest::newRow("data and end without a start")
        << QByteArrayList { "SET CID:IMPORTDATA IMPORT/PRESET/2:BIN SIZE:4 OFFSET:0 BIN:A:1\n\r\n",
               "SET CID:IMPORTEND IMPORT/PRESET/2:END\r\n" }
        << QByteArrayList { data, failed(2) } << 2;
}

void TestDemoInterpreter::importFaults()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, replies);
    QFETCH(int, slot);

    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    QByteArrayList got;
    for (const QByteArray &chunk : chunks) {
        got << c.send(chunk);
        // Checked after every chunk, because a buffer that grew too large could be gone again by
        // the end of the import.
        QVERIFY(c.link.importData.size() <= DemoInterpreter::kMaxImportSize);
    }
    QCOMPARE(got, replies);
    // A failed import must also return the link to idle, or the next import would start from a
    // leftover state.
    QCOMPARE(c.link.importReceived, -1);
    QVERIFY(f.unit.presetCleared[size_t(slot - 1)]);
    QVERIFY(f.unit.presetLines[size_t(slot - 1)].isEmpty());
    // Nothing of the import leaked into the table.
    QCOMPARE(int(f.unit.parameters.size()), 571);

    // The next import on the same link works.
    const QByteArrayList next = importSlot(c, 9, "SET LED/BRIGHT:3\r\n");
    // The stored row lacks the leading SET and the line ending: an import takes off what an export
    // puts on.
    QCOMPARE(next.last(), QByteArray("SET OK SET CID:IMPORTEND\r\n"));
    QCOMPARE(f.unit.presetLines[8], QStringList { "LED/BRIGHT:3" });
}

void TestDemoInterpreter::trimResetAfterSelect()
{
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // Input 2 gets a trim that the reset will change, input 3 one that it will not.
    c.send("SET ANLGIN/2/TRIM:-5.0 ANLGIN/3/TRIM:0.0\r\n");
    // Input 3 is already on LINE, so only input 2 is notified. The reset is queued for both all
    // the same, because it follows the command and not the change.
    QCOMPARE(c.send("SET ANLGIN/2/SEL:MIC ANLGIN/3/SEL:LINE CID:3\r\n"),
        QByteArray("OK SET CID:3 \r\n NOTIFY ANLGIN/2/SEL:MIC\r\n"));
    QCOMPARE(f.unit.injectedCommands,
        QStringLiteral("SET ANLGIN/2/TRIM:0.0\r\nSET ANLGIN/3/TRIM:0.0\r\n"));
    QCOMPARE(c.tick(), QByteArray("OK SET  \r\n NOTIFY ANLGIN/2/TRIM:0.0\r\nOK SET  \r\n"));
    QVERIFY(f.unit.injectedCommands.isEmpty());
    // The trim object of input 2, index 1, has to follow the table value, and the next tick finds
    // nothing left to run.
    QCOMPARE(f.unit.trimList[1]->level, 0.0);
    QCOMPARE(c.tick(), QByteArray());
}

void TestDemoInterpreter::trimResetGoesToTheLinkThatCausedIt()
{
    DemoFixture f;
    // Three links share one unit and so one queue. The stranger gets the prompt but never logs in.
    DemoConnection owner(f.unit), other(f.unit), stranger(f.unit);
    owner.logIn();
    other.logIn();
    QCOMPARE(stranger.send("\r\n"), QByteArray("Enter Password\r\n"));

    owner.send("SET ANLGIN/1/TRIM:3.0\r\n");
    owner.send("SET ANLGIN/1/SEL:MIC\r\n");
    // A link that is not logged in never takes them (they are no password);
    // another logged-in link leaves them to the link that caused them.
    QCOMPARE(stranger.tick(), QByteArray());
    QVERIFY(!stranger.link.dropPending);
    QCOMPARE(other.tick(), QByteArray());
    QCOMPARE(owner.tick(), QByteArray("OK SET  \r\n NOTIFY ANLGIN/1/TRIM:0.0\r\n"));

    // When the link that caused them has gone, another logged-in link of the
    // unit takes them after a few ticks.
    owner.send("SET ANLGIN/1/SEL:LINE\r\n");
    // Ends the owner's login while its reset command is still waiting in the unit's queue.
    owner.link.resetConnection();
    // The other link must stay silent for exactly kOrphanTicks ticks, which leaves the owner time
    // to take its commands. The tick after that takes them over.
    for (int i = 0; i < DemoInterpreter::kOrphanTicks; ++i)
        QCOMPARE(other.tick(), QByteArray());
    // The trim is already 0.0 from the first reset, so the command is acknowledged without a
    // notice.
    QCOMPARE(other.tick(), QByteArray("OK SET  \r\n"));
    QVERIFY(f.unit.injectedCommands.isEmpty());
}

void TestDemoInterpreter::firmwareUpdateSteps()
{
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    // Update steps get a shorter reply than other SET lines, without the blanks before the line
    // ending.
    for (const char *step : { "SET UPDATE/SYSTEM:STA\r\n", "SET UPDATE/SYSTEM:BIN 00ff\r\n",
             "SET UPDATE/SYSTEM:END\r\n" })
        QCOMPARE(c.send(step), QByteArray("OK SET\r\n"));
    // The update key must not end up in the table, where a save would copy it into a preset.
    QCOMPARE(f.unit.findParameter("UPDATE/SYSTEM"), -1);
}

// A link without a unit has neither a password nor a table, so login lines, commands and ticks all
// have to return without a reply or a change of state.
void TestDemoInterpreter::linkWithoutUnitIsIgnored()
{
    DemoLink link;
    QByteArray reply;
    DemoInterpreter::qvEngine_main(link, "\r\n", reply);
    DemoInterpreter::qvEngine_main(link, "SET LED/BRIGHT:1\r\n", reply);
    DemoInterpreter::takeInjectedCommands(link, reply);
    QVERIFY(reply.isEmpty());
    QVERIFY(!link.promptSent);
}

void TestDemoInterpreter::resetConnectionReturnsTransfersToIdle()
{
    DemoFixture f;
    DemoConnection c(f.unit);
    c.logIn();
    c.send("SET PRESET/SAVE:1\r\n");
    // Leaves both transfers half done: the export after its first chunk, the import still waiting
    // for 16 bytes, 10 in hexadecimal.
    c.send("GET CID:EXPORTSTART EXPORT/PRESET/1:STA\r\n");
    c.send("GET CID:EXPORTDATA EXPORT/PRESET/1:BIN\r\n");
    c.send("SET IMPORT/PRESET/2:STA SIZE:10 CID:IMPORTSTART \r\n");
    c.link.dropPending = true;

    c.link.resetConnection();
    // The reset clears what belongs to the connection, but the link stays attached to its unit and
    // model and can log in again.
    QCOMPARE(c.link.engine, &f.unit);
    QCOMPARE(c.link.demoModel, 3);
    QVERIFY(!c.link.loggedIn && !c.link.promptSent && !c.link.dropPending);
    QCOMPARE(c.link.exportOffset, -1);
    QCOMPARE(c.link.importReceived, -1);

    // A new export on the new connection starts from the beginning, also
    // when the transport kept the old positions.
    c.link.exportOffset = 512;
    // Sets the old positions again after the reset, so that only the login can be what clears
    // them.
    c.link.importReceived = 4;
    c.logIn();
    QCOMPARE(c.link.exportOffset, -1);
    QCOMPARE(c.link.importReceived, -1);
    QVERIFY(c.send("GET CID:EXPORTSTART EXPORT/PRESET/1:STA\r\n")
                .startsWith("OK GET CID:EXPORTSTART SIZE:"));
}

namespace {
// A Qt message handler is a plain function without a context argument, so the captured lines need
// a variable outside the test class.
QStringList s_trace;
void captureTrace(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_trace << message;
}
} // namespace

void TestDemoInterpreter::passwordsAreNeverTraced()
{
    DemoFixture f;
    f.unit.parameters[size_t(f.unit.findParameter("NETWORK/PASS"))]->value
        = QStringLiteral("\"hunter2\"");
    DemoConnection c(f.unit);
    // The category is only handed out as const, but debug output has to be switched on here.
    // Without it nothing would be captured and the search for secrets would prove nothing.
    auto &category = const_cast<QLoggingCategory &>(lcDemo());
    // The old setting and the old handler are put back before the checks, because a failing check
    // leaves the function at once and would otherwise affect later tests.
    const bool wasEnabled = category.isDebugEnabled();
    category.setEnabled(QtDebugMsg, true);
    s_trace.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureTrace);
    c.send("\r\n");
    // Covers a wrong and a correct attempt, since neither typed text may show up in the trace.
    c.send("wrongpw\r\n");
    c.send("hunter2\r\n");
    // Two password keys next to a harmless one: their values must be hidden while the rest of the
    // line stays readable.
    c.send("SET NETWORK/PASS:\"newsecret\" AREA/2/PASSWORD:\"areasecret\" LED/BRIGHT:2 CID:1\r\n");
    // Saving and loading replays the whole table, including the password rows, so the values must
    // stay hidden on that path too.
    c.send("SET PRESET/SAVE:1\r\n");
    c.send("SET PRESET/LOAD:1\r\n");
    qInstallMessageHandler(previous);
    category.setEnabled(QtDebugMsg, wasEnabled);

    // Makes sure the commands really ran. Without a login the SET lines would count as password
    // attempts and the later checks would say little.
    QVERIFY(c.link.loggedIn);
    const QString trace = s_trace.join(QLatin1Char('\n'));
    // Shows that tracing was active and that a password line is still logged with its key, only
    // without the value.
    QVERIFY(trace.contains(QLatin1String("LED/BRIGHT:2")));
    QVERIFY(trace.contains(QLatin1String("NETWORK/PASS")));
    // The comparison ignores case because command text outside quotes is upper-cased, so a leaked
    // value could appear in capitals.
    for (const char *secret : { "hunter2", "wrongpw", "newsecret", "areasecret", "cobaltriver22" })
        QVERIFY2(!trace.contains(QLatin1String(secret), Qt::CaseInsensitive), secret);
}

QTEST_GUILESS_MAIN(TestDemoInterpreter)
#include "tst_demointerpreter.moc"
