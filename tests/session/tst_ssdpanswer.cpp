/*
 * Checks how a discovery answer becomes a device entry and how the built-in answers are written.
 * Small helpers assemble a datagram around a vendor line; a data function pairs such bytes with a
 * sender address and the expected fields, and the test function of the same name runs once per
 * row. The answers made by demoUnit() and manualTarget() are tested from both sides: read back
 * through parse() and compared byte for byte with their expected text. No socket is opened, since
 * the bytes go straight to the functions under test.
 */
#include "session/ssdpanswer.h"

#include <QtTest>

namespace {

// Not a namespace-scope constant: the header constant lives in another
// translation unit and may not be initialised yet.
#define vendor (SsdpAnswer::VENDOR_HEADER.toLatin1())

// A unit's answer as it comes off the wire, with its vendor line given.
QByteArray unitAnswer(const QByteArray &vendorLine, const QByteArray &eol = "\r\n")
{
    // The vendor line goes last, followed by the empty line that ends an HTTP header. Passing "\n"
    // as eol builds the same lines without carriage returns.
    return "HTTP/1.1 200 OK" + eol + "CACHE-CONTROL: max-age=1800" + eol
        + "DATE: Fri, 18 Dec 2026 10:00:00 GMT" + eol + "EXT:" + eol
        + "LOCATION: http://192.168.1.20:80/description.xml" + eol
        + "SERVER: Vemaro UPnP Server/1.0, UPnP/1.0, LWIP/2.0.2" + eol + "ST: upnp:rootdevice" + eol
        + "USN: uuid:0b7f3e10-1c2d-4e5f-8a9b-00a0de123456::upnp:rootdevice" + eol + vendorLine + eol
        + eol;
}

// The tail lands behind the closing quote of the name, so a row can add or repeat keywords there.
// The default name is sent percent-escaped and is expected back as "Stage Left".
QByteArray vendorLine(const QByteArray &model, const QByteArray &name = "Stage%20Left",
    const QByteArray &tail = QByteArray())
{
    return vendor + ": model=\"" + model + "\", version=\"1.02\", name=\"" + name + "\"" + tail;
}

// Joins two parts with a real zero byte. A zero written inside a string literal would end its
// conversion to QByteArray at that point and lose the rest.
QByteArray withNul(const QByteArray &before, const QByteArray &after)
{
    return before + QByteArray(1, '\0') + after;
}

// Must stay equal to the id in the USN line of unitAnswer(), because accepted rows built on that
// answer expect it back.
#define unitUuid QStringLiteral("0b7f3e10-1c2d-4e5f-8a9b-00a0de123456")

} // namespace

// Qt Test finds the tests through the private slots and takes the rows for parse() from
// parse_data(), and so on by name. demoUnitsOutsideRange() has no such partner and runs once.
class TestSsdpAnswer : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void tokens_data();
    void tokens();
    void syntheticAnswers_data();
    void syntheticAnswers();
    void demoUnitsOutsideRange();
};

void TestSsdpAnswer::parse_data()
{
    // A row must stream its values in this order and with these types. A plain string literal is
    // stored as a QString, so an answer written as a literal has to be wrapped in QByteArray.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("manualHonoured");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("virtualDevice");

    const QString demoUuid = SsdpAnswer::SYNTHETIC_UUID;
    // Values are trimmed: the models' trailing blanks stay in the answer only.
    const char *demoModels[] = { "KZ-7P IN/E", "KZ-7P IN/X", "KX-7P OUT/E", "KX-7P OUT/X",
        "KZ-3P /E", "KZ-3P /X", "VB-7P" };
    const char *demoNames[]
        = { "KZ-7P 1", "KZ-7P 2", "KX-7P 3", "KX-7P 4", "KZ-3P 5", "KZ-3P 6", "VB-7P 7" };
    // The arrays count from 0 and the units from 1: unit 3 takes demoModels[2], "KX-7P OUT/E", and
    // is sent from 127.0.0.3.
    for (int n = 1; n <= 7; ++n) {
        QTest::addRow("demo unit %d", n)
            << SsdpAnswer::demoUnit(n) << QStringLiteral("127.0.0.%1").arg(n) << false << true
            << QString::fromLatin1(demoModels[n - 1]) << QString::fromLatin1(demoNames[n - 1])
            << "0.70" << demoUuid << false << true;
    }
    // Carries the same synthetic id as the demo units, yet is not a virtual device: that flag
    // follows the sender address, not the id. The typed-in address doubles as the name.
    QTest::newRow("typed-in address")
        << SsdpAnswer::manualTarget("192.168.0.10") << "192.168.0.10" << true << true << "MANUAL-IP"
        << "192.168.0.10"
        << "0.70" << demoUuid << true << false;

    // A unit on the network
    QTest::newRow("unit answer") << unitAnswer(vendorLine("KZ-7P IN/E")) << "192.168.1.20" << false
                                 << true << "KZ-7P IN/E"
                                 << "Stage Left"
                                 << "1.02" << unitUuid << false << false;
    QTest::newRow("unit answer, LF line ends") << unitAnswer(vendorLine("KZ-7P IN/E"), "\n")
                                               << "192.168.1.20" << false << true << "KZ-7P IN/E"
                                               << "Stage Left"
                                               << "1.02" << unitUuid << false << false;
    // The keyword is present with the right value, but manualHonoured is false, so the manual flag
    // stays off and the rest of the answer is read as usual.
    QTest::newRow("datagram cannot claim to be typed in")
        << unitAnswer(vendorLine("KZ-7P", "Hall", " manual_ip=\"yes\" ")) << "192.168.1.20" << false
        << true << "KZ-7P"
        << "Hall"
        << "1.02" << unitUuid << false << false;
    // The id is that of a network unit and 9 lies beyond the seven demo units; the sender address
    // alone makes the entry virtual.
    QTest::newRow("sender 127.0.0.9 is a demo entry")
        << unitAnswer(vendorLine("KZ-7P")) << "127.0.0.9" << false << true << "KZ-7P"
        << "Stage Left"
        << "1.02" << unitUuid << false << true;

    // Models: accepted by prefix, exact letter case
    for (const char *model : { "KZ-7PX", "KX-7P OUT/X", "KZ-3P", "VB-7P", "MANUAL-IP" }) {
        // "KZ-7PX" passes because it starts with a known model. "MANUAL-IP" passes as a model too,
        // without setting the manual flag.
        QTest::addRow("model %s accepted", model) << unitAnswer(vendorLine(model)) << "192.168.1.20"
                                                  << false << true << model << "Stage Left"
                                                  << "1.02" << unitUuid << false << false;
    }
    // "XKZ-7P" contains a known model, but not at its start. Refused rows leave the other expected
    // values empty, since parse() stops after the valid flag.
    for (const char *model : { "kz-7p in/e", "KZ-5P", "XKZ-7P", "" }) {
        QTest::addRow("model '%s' refused", model)
            << unitAnswer(vendorLine(model)) << "192.168.1.20" << false << false << QString()
            << QString() << QString() << QString() << false << false;
    }
    QTest::newRow("no model at all")
        << unitAnswer(vendor + ": version=\"1.02\", name=\"Hall\"") << "192.168.1.20" << false
        << false << QString() << QString() << QString() << QString() << false << false;

    // The vendor header: a prefix of the first token, exact letter case
    QTest::newRow("header in lower case")
        << unitAnswer(vendorLine("KZ-7P").toLower().replace("kz-7p", "KZ-7P")) << "192.168.1.20"
        << false << false << QString() << QString() << QString() << QString() << false << false;
    // Just the header text is exchanged; the model stays an accepted one, so the refusal can come
    // from nothing but the header.
    QTest::newRow("header in mixed case")
        << unitAnswer(QByteArray(vendorLine("KZ-7P")).replace(vendor, "X-Vemaro-Device"))
        << "192.168.1.20" << false << false << QString() << QString() << QString() << QString()
        << false << false;
    // The hyphen does not split tokens, so the first token is the header plus "-EXT" and still
    // begins with the header.
    QTest::newRow("header with a suffix")
        << unitAnswer(QByteArray(vendorLine("KZ-7P")).replace(vendor, vendor + "-EXT"))
        << "192.168.1.20" << false << true << "KZ-7P"
        << "Stage Left"
        << "1.02" << unitUuid << false << false;
    QTest::newRow("header not first on its line")
        << unitAnswer("SERVER: " + vendorLine("KZ-7P")) << "192.168.1.20" << false << false
        << QString() << QString() << QString() << QString() << false << false;

    // Missing lines
    QTest::newRow("empty datagram") << QByteArray() << "192.168.1.20" << false << false << QString()
                                    << QString() << QString() << QString() << false << false;
    // Refused for want of a second line with content; the row with one other line shows that a
    // single extra line is enough.
    QTest::newRow("vendor line alone")
        << QByteArray(vendorLine("KZ-7P") + "\r\n") << "192.168.1.20" << false << false << QString()
        << QString() << QString() << QString() << false << false;
    // Empty lines do not count towards the lines an answer needs.
    QTest::newRow("vendor line and empty lines")
        << QByteArray("\n\n" + vendorLine("KZ-7P") + "\n\n\n") << "192.168.1.20" << false << false
        << QString() << QString() << QString() << QString() << false << false;
    QTest::newRow("no vendor line") << QByteArray(
        "HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\nUSN: uuid:abc::upnp:rootdevice\r\n")
                                    << "192.168.1.20" << false << false << QString() << QString()
                                    << QString() << QString() << false << false;
    // Without a USN line the answer is still valid and its id stays empty.
    QTest::newRow("vendor line and one other")
        << QByteArray("HTTP/1.1 200 OK\r\n" + vendorLine("KZ-7P") + "\r\n") << "192.168.1.20"
        << false << true << "KZ-7P"
        << "Stage Left"
        << "1.02" << QString() << false << false;
    // Reading ends at the zero byte, so a vendor line behind it is not seen; in the next row the
    // vendor line stands before the zero byte and counts.
    QTest::newRow("vendor line after a NUL")
        << withNul("HTTP/1.1 200 OK\r\nEXT:\r\n", vendorLine("KZ-7P") + "\r\n") << "192.168.1.20"
        << false << false << QString() << QString() << QString() << QString() << false << false;
    QTest::newRow("NUL after the vendor line")
        << withNul("HTTP/1.1 200 OK\r\n" + vendorLine("KZ-7P") + "\r\n", "garbage")
        << "192.168.1.20" << false << true << "KZ-7P"
        << "Stage Left"
        << "1.02" << QString() << false << false;
    // The second USN line follows the empty line that closes unitAnswer(), so this also shows that
    // an empty line does not end the reading.
    QTest::newRow("two USN lines, the later wins")
        << QByteArray(unitAnswer(vendorLine("KZ-7P")) + "USN: uuid:second-id::upnp:rootdevice\r\n")
        << "192.168.1.20" << false << true << "KZ-7P"
        << "Stage Left"
        << "1.02"
        << "second-id" << false << false;

    // Names: quoted, URL-escaped, cut at separators
    const struct {
        // The bytes in sent go between the quotes unchanged; name is what must come out.
        const char *tag;
        QByteArray sent;
        QString name;
    } names[] = {
        { "escaped blank", "Front%20Left", QStringLiteral("Front Left") },
        { "escaped UTF-8", "B%C3%BChne", QStringLiteral("B\u00fchne") },
        { "escaped comma survives", "Front%2C%20Left", QStringLiteral("Front, Left") },
        { "colon cuts", "Hall:B", QStringLiteral("Hall") },
        { "query cuts", "Hall?x=1", QStringLiteral("Hall") },
        { "fragment cuts", "Hall#2", QStringLiteral("Hall") },
        { "UTF-8 as is", "Bühne", QStringLiteral("B\u00fchne") },
    };
    // Splitting comes before unescaping: "Front%2C%20Left" holds no separator when split and gains
    // its comma afterwards, while the bare colon in "Hall:B" ends the name at "Hall".
    for (const auto &row : names) {
        QTest::addRow("name: %s", row.tag)
            << unitAnswer(vendorLine("KZ-7P", row.sent)) << "192.168.1.20" << false << true
            << "KZ-7P" << row.name << "1.02" << unitUuid << false << false;
    }

    // Keywords
    QTest::newRow("keyword twice, the last wins")
        << unitAnswer(vendorLine("KZ-3P", "Hall", ", model=\"KZ-7P\", version=\"2.00\""))
        << "192.168.1.20" << false << true << "KZ-7P"
        << "Hall"
        << "2.00" << unitUuid << false << false;
    // The value must be "yes" in this exact case. Otherwise the manual flag stays off even with
    // manualHonoured set, but the entry remains valid.
    QTest::newRow("manual_ip YES in capitals")
        << QByteArray(SsdpAnswer::manualTarget("10.0.0.7")).replace("\"yes\"", "\"YES\"")
        << "10.0.0.7" << true << true << "MANUAL-IP"
        << "10.0.0.7"
        << "0.70" << demoUuid << false << false;
}

void TestSsdpAnswer::parse()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, sender);
    QFETCH(bool, manualHonoured);

    const SsdpAnswer parsed = SsdpAnswer::parse(answer, QHostAddress(sender), manualHonoured);
    QTEST(parsed.m_f_valid, "valid");
    // For a refused answer the other members are left unchecked.
    if (!parsed.m_f_valid)
        return;
    QCOMPARE(parsed.m_ipaddr, sender);
    QTEST(parsed.m_modelname, "model");
    QTEST(parsed.m_nickname, "name");
    QTEST(parsed.m_version, "version");
    QTEST(parsed.m_uuid, "uuid");
    QTEST(parsed.m_f_manual_ip, "manual");
    QTEST(parsed.m_f_virtual_device, "virtualDevice");
}

void TestSsdpAnswer::tokens_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("tokens");

    const QString v = SsdpAnswer::VENDOR_HEADER;
    // Neighbouring separators such as =" give no empty token, but the carriage return after the
    // last quote is a part of its own and is trimmed to the empty token at the end.
    QTest::newRow("vendor line of demo unit 1")
        << v + QStringLiteral(": model=\"KZ-7P IN/E\", version=\"0.70\", name=\"KZ-7P 1\"\r")
        << QStringList { v, "model", "KZ-7P IN/E", "version", "0.70", "name", "KZ-7P 1", "" };
    // Here the carriage return hangs on "rootdevice" and is trimmed away, so no empty token
    // follows.
    QTest::newRow("USN line") << QStringLiteral("USN: uuid:1234-ab::upnp:rootdevice\r")
                              << QStringList { "USN", "uuid", "1234-ab", "upnp", "rootdevice" };
    // Quotes do not protect their content, which is why a separator inside a name has to travel
    // percent-escaped.
    QTest::newRow("quoted separators are split too")
        << QStringLiteral("name=\"a:b,c=d\"") << QStringList { "name", "a", "b", "c", "d" };
    QTest::newRow("empty line") << QString() << QStringList {};
}

void TestSsdpAnswer::tokens()
{
    QFETCH(QString, line);
    QTEST(SsdpAnswer::tokens(line), "tokens");
}

void TestSsdpAnswer::syntheticAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("expected");

    // The two blanks after "EXT:" belong to the expected text; the comparison is exact.
    const QByteArray head = "HTTP/1.1 200 OK\r\n"
                            "CACHE-CONTROL: max-age=86400\r\n"
                            "EXT:  \r\n";
    const QByteArray middle = "SERVER: Vemaro UPnP Server/1.0, UPnP/1.0, LWIP/2.0.2\r\n"
                              "ST: upnp:rootdevice\r\n"
                              "USN: uuid:"
        + SsdpAnswer::SYNTHETIC_UUID.toLatin1() + "::upnp:rootdevice\r\n";
    QTest::newRow("demo unit 1") << SsdpAnswer::demoUnit(1)
                                 << head + "LOCATION: http://127.0.0.1:80/root.xml\r\n" + middle
            + vendor + ": model=\"KZ-7P IN/E\", version=\"0.70\", name=\"KZ-7P 1\"\r\n";
    // The blanks behind the model are sent here, while parse_data() expects this unit's model
    // without them.
    QTest::newRow("demo unit 5, model with trailing blanks")
        << SsdpAnswer::demoUnit(5)
        << head + "LOCATION: http://127.0.0.5:80/root.xml\r\n" + middle + vendor
            + ": model=\"KZ-3P /E   \", version=\"0.70\", name=\"KZ-3P 5\"\r\n";
    QTest::newRow("demo unit 7") << SsdpAnswer::demoUnit(7)
                                 << head + "LOCATION: http://127.0.0.7:80/root.xml\r\n" + middle
            + vendor + ": model=\"VB-7P   \", version=\"0.70\", name=\"VB-7P 7\"\r\n";
    // No comma stands before manual_ip and a blank follows its value; the closing quote of the
    // name already separates the two.
    QTest::newRow("typed-in address")
        << SsdpAnswer::manualTarget("10.1.2.3")
        << head + "LOCATION: http://10.1.2.3:80/root.xml\r\n" + middle + vendor
            + ": model=\"MANUAL-IP\", version=\"0.70\", name=\"10.1.2.3\" manual_ip=\"yes\" \r\n";
}

void TestSsdpAnswer::syntheticAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, expected);
    QCOMPARE(answer, expected);
}

void TestSsdpAnswer::demoUnitsOutsideRange()
{
    // The values just outside the valid range 1 to 7, and a negative one, give an empty answer and
    // a null address.
    for (int n : { -1, 0, 8 }) {
        QVERIFY(SsdpAnswer::demoUnit(n).isEmpty());
        QVERIFY(SsdpAnswer::demoUnitAddress(n).isNull());
    }
    QCOMPARE(SsdpAnswer::demoUnitAddress(3), QHostAddress(QStringLiteral("127.0.0.3")));
}

// Creates a QCoreApplication only, as no test here needs a GUI. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSsdpAnswer)
#include "tst_ssdpanswer.moc"
