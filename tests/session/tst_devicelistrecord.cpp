/*
 * Pins down, character for character, the text that DeviceListRecord builds when a list entry is
 * added, removed, changed or reported on. Entries are either filled by hand in filledEntry() or
 * read by SsdpAnswer::parse() from an answer, as in discovery. The expected text goes through
 * recordText(), so the layout is written down in one place and the tests list bare members. Where
 * two entries are compared, the tests also check what the call writes back into the known entry.
 * Each test builds its own entries, so none depends on another having run.
 */
#include "session/deviceentryinfo.h"
#include "session/devicelistrecord.h"
#include "session/ssdpanswer.h"

#include <QtTest>

namespace {

// The record text as the screens receive it: one member per line, four
// blanks of indentation, a line feed after the closing brace. Members are
// given in the order the text must show them.
QString recordText(const QStringList &members)
{
    // The separator carries the line feed and the indentation of the next member, so no comma
    // follows the last one: members A and B give "{", "    A,", "    B", "}", each ended by a line
    // feed.
    return QStringLiteral("{\n    ") + members.join(QStringLiteral(",\n    "))
        + QStringLiteral("\n}\n");
}

// An entry with a distinct value in every field a record can carry.
DeviceEntryInfo filledEntry()
{
    DeviceEntryInfo e;
    e.m_f_selected_one = true;
    // The login values differ from the m_modelname and m_nickname set below, so a record that
    // takes its value from the wrong field of the pair fails.
    e.m_tcp_modelname = QStringLiteral("KZ-7P");
    // The quotes in the name make the update test cover escaping as well.
    e.m_tcp_nickname = QStringLiteral("Stage \"A\"");
    e.m_tcp_mac = QStringLiteral("00:a0:de:12:34:56");
    e.m_tcp_sn = QStringLiteral("1234567");
    e.m_tcp_fwver = QStringLiteral("1.10");
    e.m_modelname = QStringLiteral("KZ-7P IN/E");
    e.m_nickname = QStringLiteral("Stage Left");
    e.m_ipaddr = QStringLiteral("192.168.1.20");
    e.m_f_flag_another_user_connected = true;
    e.m_f_manual_ip = false;
    e.m_f_zombie = true;
    e.m_version = QStringLiteral("1.02");
    e.m_build = QStringLiteral("b7");
    e.m_uuid = QStringLiteral("0b7f3e10-1c2d-4e5f-8a9b-00a0de123456");
    e.m_passwd = QStringLiteral("secret");
    return e;
}

} // namespace

// Qt Test calls the private slots in the order declared here. A slot whose name ends in _data
// isn't a test: it fills the rows for the slot it is named after, which then runs once for each
// row.
class TestDeviceListRecord : public QObject {
    Q_OBJECT
private slots:
    void addRecord_data();
    void addRecord();
    void removeRecord();
    void updateOneField_data();
    void updateOneField();
    void updateAgainstKnownEntry();
    void updateAgainstIdenticalEntry();
    void message();
};

// Members are listed in sorted order, since addRecord() compares the text as it stands. In the
// escaped-name row the answer holds no address, so m_ipaddr has to come from the sender column.
// There the name travels as Bar%22A%5C, is decoded to a quote and a backslash, and each of the two
// then gets a backslash in front in the record. The USN uuid:abc-1::upnp:rootdevice is cut down to
// abc-1.
void TestDeviceListRecord::addRecord_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first demo unit")
        << SsdpAnswer::demoUnit(1) << "127.0.0.1"
        << recordText({ "\"action\": \"ulv_add\"", "\"m_f_flag_another_user_connected\": false",
               "\"m_f_manual_ip\": false", "\"m_f_virtual_device\": true", "\"m_f_zombie\": false",
               "\"m_ipaddr\": \"127.0.0.1\"", "\"m_modelname\": \"KZ-7P IN/E\"",
               "\"m_nickname\": \"KZ-7P 1\"", "\"m_uuid\": \"" + SsdpAnswer::SYNTHETIC_UUID + "\"",
               "\"m_version\": \"0.70\"" });
    QTest::newRow("typed-in address")
        << SsdpAnswer::manualTarget("192.168.0.10") << "192.168.0.10"
        << recordText({ "\"action\": \"ulv_add\"", "\"m_f_flag_another_user_connected\": false",
               "\"m_f_manual_ip\": true", "\"m_f_virtual_device\": false", "\"m_f_zombie\": false",
               "\"m_ipaddr\": \"192.168.0.10\"", "\"m_modelname\": \"MANUAL-IP\"",
               "\"m_nickname\": \"192.168.0.10\"",
               "\"m_uuid\": \"" + SsdpAnswer::SYNTHETIC_UUID + "\"", "\"m_version\": \"0.70\"" });
    // A unit name with a quote and a backslash in it is escaped, not cut.
    QTest::newRow("unit with escaped name")
        << QByteArray("HTTP/1.1 200 OK\r\nUSN: uuid:abc-1::upnp:rootdevice\r\n"
               + SsdpAnswer::VENDOR_HEADER.toLatin1()
               + ": model=\"KX-7P OUT/E\", version=\"1.02\", name=\"Bar%22A%5C\"\r\n")
        << "192.168.1.20"
        << recordText({ "\"action\": \"ulv_add\"", "\"m_f_flag_another_user_connected\": false",
               "\"m_f_manual_ip\": false", "\"m_f_virtual_device\": false", "\"m_f_zombie\": false",
               "\"m_ipaddr\": \"192.168.1.20\"", "\"m_modelname\": \"KX-7P OUT/E\"",
               "\"m_nickname\": \"Bar\\\"A\\\\\"", "\"m_uuid\": \"abc-1\"",
               "\"m_version\": \"1.02\"" });
}

void TestDeviceListRecord::addRecord()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, sender);
    const DeviceEntryInfo entry(SsdpAnswer::parse(answer, QHostAddress(sender), true));
    // Checked first, so that an answer the parser turns down fails here and not as a confusing
    // difference in the text.
    QVERIFY(entry.m_f_valid);
    QTEST(DeviceListRecord::makeAddMessage(entry), "expected");
}

// The entry has all its fields filled, yet only the address may go out: it alone tells the
// receiver which entry to drop.
void TestDeviceListRecord::removeRecord()
{
    QCOMPARE(DeviceListRecord::makeDeleteMessage(filledEntry()),
        recordText({ "\"action\": \"ulv_remove\"", "\"m_ipaddr\": \"192.168.1.20\"" }));
}

void TestDeviceListRecord::updateOneField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("members"); // besides action, address and selected flag

    // The two login fields go out under the plain keys, so m_tcp_modelname yields "m_modelname"
    // with the login value KZ-7P, not KZ-7P IN/E. The other m_tcp_ fields below keep their own
    // names.
    QTest::newRow("login model designation shown as model")
        << "m_tcp_modelname" << QStringList { "\"m_modelname\": \"KZ-7P\"" };
    QTest::newRow("login unit name shown as name")
        << "m_tcp_nickname" << QStringList { "\"m_nickname\": \"Stage \\\"A\\\"\"" };
    QTest::newRow("model") << "m_modelname" << QStringList { "\"m_modelname\": \"KZ-7P IN/E\"" };
    QTest::newRow("name") << "m_nickname" << QStringList { "\"m_nickname\": \"Stage Left\"" };
    QTest::newRow("version") << "m_version" << QStringList { "\"m_version\": \"1.02\"" };
    QTest::newRow("build") << "m_build" << QStringList { "\"m_build\": \"b7\"" };
    QTest::newRow("uuid") << "m_uuid"
                          << QStringList { "\"m_uuid\": \"0b7f3e10-1c2d-4e5f-8a9b-00a0de123456\"" };
    QTest::newRow("manual flag") << "m_f_manual_ip" << QStringList { "\"m_f_manual_ip\": false" };
    QTest::newRow("zombie") << "m_f_zombie" << QStringList { "\"m_f_zombie\": true" };
    QTest::newRow("another user") << "m_f_flag_another_user_connected"
                                  << QStringList { "\"m_f_flag_another_user_connected\": true" };
    QTest::newRow("MAC") << "m_tcp_mac" << QStringList { "\"m_tcp_mac\": \"00:a0:de:12:34:56\"" };
    QTest::newRow("serial") << "m_tcp_sn" << QStringList { "\"m_tcp_sn\": \"1234567\"" };
    QTest::newRow("firmware") << "m_tcp_fwver" << QStringList { "\"m_tcp_fwver\": \"1.10\"" };
    // An empty member list doesn't mean an empty result: for a key that matches no field the
    // update still goes out, with just the action, the selected flag and the address.
    QTest::newRow("no such field") << "m_f_virtual_device" << QStringList {};
    QTest::newRow("password is never a record field") << "m_passwd" << QStringList {};
    QTest::newRow("names compare with letter case") << "M_TCP_MAC" << QStringList {};
}

void TestDeviceListRecord::updateOneField()
{
    QFETCH(QString, key);
    QFETCH(QStringList, members);

    // These three members are part of every one-field update, whichever key is asked for.
    QStringList expected { "\"action\": \"ulv_update\"", "\"m_f_selected_one\": true",
        "\"m_ipaddr\": \"192.168.1.20\"" };
    expected += members;
    // Members go out sorted by key, whatever order they were set in.
    std::sort(expected.begin() + 1, expected.end());
    QCOMPARE(DeviceListRecord::makeUpdateMessage(filledEntry(), key), recordText(expected));
}

// Compares a fresh answer with an entry already in the list. Only fields that differ may go out,
// and they must also be written into the known entry, while its login data, password and state
// stay untouched.
void TestDeviceListRecord::updateAgainstKnownEntry()
{
    DeviceEntryInfo known = filledEntry();
    known.m_f_selected_one = false;
    known.m_device_phase = 2;
    // Model, uuid and address match the known entry on purpose. Only the version (1.02 to 2.00)
    // and the name (Stage Left to Stage Right, sent with %20 for the blank) are left to report.
    DeviceEntryInfo candidate(SsdpAnswer::parse(
        "HTTP/1.1 200 OK\r\nUSN: uuid:0b7f3e10-1c2d-4e5f-8a9b-00a0de123456::upnp:rootdevice\r\n"
            + SsdpAnswer::VENDOR_HEADER.toLatin1()
            + ": model=\"KZ-7P IN/E\", version=\"2.00\", name=\"Stage%20Right\"\r\n",
        QHostAddress(QStringLiteral("192.168.1.20")), false));
    // Without this copy the empty build of the answer would count as a third difference in the
    // first comparison.
    candidate.m_build = known.m_build;

    QCOMPARE(DeviceListRecord::makeUpdateMessage(candidate, &known),
        recordText({ "\"action\": \"ulv_update\"", "\"m_f_selected_one\": false",
            "\"m_ipaddr\": \"192.168.1.20\"", "\"m_nickname\": \"Stage Right\"",
            "\"m_version\": \"2.00\"" }));
    QCOMPARE(known.m_nickname, QStringLiteral("Stage Right"));
    QCOMPARE(known.m_version, QStringLiteral("2.00"));
    // What the answer does not carry stays as the known entry had it.
    QCOMPARE(known.m_passwd, QStringLiteral("secret"));
    QCOMPARE(known.m_device_phase, 2);
    QVERIFY(known.m_f_zombie);
    QVERIFY(known.m_f_flag_another_user_connected);
    QCOMPARE(known.m_tcp_mac, QStringLiteral("00:a0:de:12:34:56"));

    // The build field is compared like the others: an answer never fills it,
    // so a known entry with a build loses it.
    candidate.m_build.clear();
    // Name and version don't show up again, because the first call has already stored them in the
    // known entry. The build is the only difference left, and it goes out as an empty string so
    // that the receiver clears it too.
    QCOMPARE(DeviceListRecord::makeUpdateMessage(candidate, &known),
        recordText({ "\"action\": \"ulv_update\"", "\"m_build\": \"\"",
            "\"m_f_selected_one\": false", "\"m_ipaddr\": \"192.168.1.20\"" }));
    QVERIFY(known.m_build.isEmpty());
}

void TestDeviceListRecord::updateAgainstIdenticalEntry()
{
    const DeviceEntryInfo candidate(
        SsdpAnswer::parse(SsdpAnswer::demoUnit(2), SsdpAnswer::demoUnitAddress(2), false));
    DeviceEntryInfo known = candidate;
    // The lost count differs between the two entries but is no record field, so it must neither
    // cause an update nor be changed by the call.
    known.m_lost_count = 5;
    QVERIFY(DeviceListRecord::makeUpdateMessage(candidate, &known).isEmpty());
    // With no known entry there is nothing to compare with, and the result is empty as well.
    QVERIFY(DeviceListRecord::makeUpdateMessage(candidate, nullptr).isEmpty());
    QCOMPARE(known.m_lost_count, 5);
}

void TestDeviceListRecord::message()
{
    // The line feed and the quotes in the additional text must come out escaped, or the record
    // would no longer be one member per line. "m_ipaddr" stands before "message" because the
    // underscore sorts below the letter e.
    QCOMPARE(DeviceListRecord::makeMessage(filledEntry(), QStringLiteral("KZNOTICE_CB_TCPERROR"),
                 QStringLiteral("Connection refused\n\"x\"")),
        recordText({ "\"action\": \"ulv_message\"",
            "\"additionalInfo\": \"Connection refused\\n\\\"x\\\"\"", "\"m_f_selected_one\": true",
            "\"m_ipaddr\": \"192.168.1.20\"", "\"message\": \"KZNOTICE_CB_TCPERROR\"" }));
    // The selected flag follows the entry, and an empty additional text still goes out as a member
    // instead of being left out.
    DeviceEntryInfo listed = filledEntry();
    listed.m_f_selected_one = false;
    QCOMPARE(
        DeviceListRecord::makeMessage(listed, QStringLiteral("KZNOTICE_CB_RELOGIN"), QString()),
        recordText({ "\"action\": \"ulv_message\"", "\"additionalInfo\": \"\"",
            "\"m_f_selected_one\": false", "\"m_ipaddr\": \"192.168.1.20\"",
            "\"message\": \"KZNOTICE_CB_RELOGIN\"" }));
}

// Creates a QCoreApplication only, so the test runs without a display. The moc file has to be
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDeviceListRecord)
#include "tst_devicelistrecord.moc"
