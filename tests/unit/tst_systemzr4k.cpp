/*
 * Tests a SystemZR4K from both sides: report items are fed in and the resulting properties and
 * change signals are checked, and setters are called against a RecordingProtocol whose gets and
 * sets are compared with exact command text. Table rows come from the _data functions, and the
 * test function of the same name runs once per row on a fresh model, so rows do not depend on one
 * another. Where commands are expected, the protocol is attached through mixerProtocol before the
 * call. The password test also watches the notices sent to the protocol's callback and the log
 * output, which it gathers in a file-level list.
 */
#include "support/noticerecorder.h"
#include "support/recordingprotocol.h"
#include "unit/systemzr4k.h"
#include "unitfeed.h"

#include <QQuickWindow>
#include <QtTest>

#include <functional>

using SystemCall = std::function<void(SystemZR4K &)>;
// Lets a std::function travel inside a QVariant, which addColumn and QFETCH need. The macro
// specializes a Qt template, so it has to stay at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(SystemCall)

namespace {
// A Qt message handler is a plain function pointer and cannot capture a local, so the collected
// text lives here. The list outlasts a row and must be cleared before each capture.
QStringList g_messages;
// While installed, this takes the place of the normal output: messages are stored and not printed,
// whatever their type.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_messages << msg;
}
} // namespace

// The unit settings model: what each report stores and signals, and what each
// setter hands to the command queue.
class TestSystemZR4K : public QObject {
    Q_OBJECT
private slots:
    // Reports in "before" are fed first; then "item", whose effect on the
    // property and on its change signal is checked.
    void reports_data()
    {
        // Items that bring the model into a starting state. Signals they cause are not counted,
        // because the spy is created after them.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        // Emissions caused by "item" alone; 0 means the report must leave listeners undisturbed.
        QTest::addColumn<int>("signalCount");

        // A typed empty list, since the column is declared as QStringList and each streamed value
        // must match its column's type.
        const QStringList none;
        // The quotes go, "KZ-7PIN" becomes "KZ-7P/IN" and the slash before the suffix becomes a
        // hyphen: KZ-7PIN/E is shown as KZ-7P/IN-E. The suffix E goes with hasGpi true, X with
        // false.
        QTest::newRow("name kz7p gpi") << none << "DEVICE/NAME:\"KZ-7PIN/E\""
                                       << "deviceName" << QVariant("KZ-7P/IN-E") << 1;
        QTest::newRow("name kz7p hasGpi") << none << "DEVICE/NAME:\"KZ-7PIN/E\""
                                          << "hasGpi" << QVariant(true) << 1;
        QTest::newRow("name kz7p no gpi") << none << "DEVICE/NAME:\"KZ-7PIN/X\""
                                          << "deviceName" << QVariant("KZ-7P/IN-X") << 1;
        // A fresh model signals hasGpi once for false here and once for true above, so the signal
        // cannot depend on a difference from the initial value. It follows the name: repeating the
        // same name below gives no signal.
        QTest::newRow("name no gpi signals hasGpi") << none << "DEVICE/NAME:\"KZ-7PIN/X\""
                                                    << "hasGpi" << QVariant(false) << 1;
        QTest::newRow("name kx7p") << none << "DEVICE/NAME:\"KX-7POUT/E\""
                                   << "deviceName" << QVariant("KX-7P/OUT-E") << 1;
        QTest::newRow("name kx7p hasGpi") << none << "DEVICE/NAME:\"KX-7POUT/E\""
                                          << "hasGpi" << QVariant(true) << 1;
        QTest::newRow("name kz3p") << none << "DEVICE/NAME:\"KZ-3P/E\""
                                   << "deviceName" << QVariant("KZ-3P-E") << 1;
        QTest::newRow("name vb7p unchanged") << none << "DEVICE/NAME:VB-7P"
                                             << "deviceName" << QVariant("VB-7P") << 1;
        QTest::newRow("name vb7p hasGpi") << none << "DEVICE/NAME:VB-7P"
                                          << "hasGpi" << QVariant(false) << 1;
        // A lower-case name loses only its quotes; even its slash stays.
        QTest::newRow("name rewrite is case-sensitive")
            << none << "DEVICE/NAME:\"kz-7pin/E\""
            << "deviceName" << QVariant("kz-7pin/E") << 1;
        // The stored KZ-7P/IN-E differs from the reported KZ-7PIN/E, so recognizing a repeat takes
        // a comparison of like forms, not of the stored name with the raw text.
        QTest::newRow("same name again")
            << QStringList { "DEVICE/NAME:\"KZ-7PIN/E\"" } << "DEVICE/NAME:\"KZ-7PIN/E\""
            << "deviceName" << QVariant("KZ-7P/IN-E") << 0;
        QTest::newRow("same name again hasGpi")
            << QStringList { "DEVICE/NAME:\"KZ-7PIN/E\"" } << "DEVICE/NAME:\"KZ-7PIN/E\""
            << "hasGpi" << QVariant(true) << 0;
        QTest::newRow("unit name") << none << "DEVICE/MODELNAME:\"Stage Left\""
                                   << "modelName" << QVariant("Stage Left") << 1;
        // Only the first colon ends the key; later ones belong to the value.
        QTest::newRow("unit name keeps its colons") << none << "DEVICE/MODELNAME:\"A:B\""
                                                    << "modelName" << QVariant("A:B") << 1;
        // DEVICE/NAME and DEVICE/MODELNAME fill separate properties, and a unit name must not leak
        // into deviceName.
        QTest::newRow("unit name not the designation") << none << "DEVICE/MODELNAME:\"Stage\""
                                                       << "deviceName" << QVariant("") << 0;
        QTest::newRow("same unit name")
            << QStringList { "DEVICE/MODELNAME:\"X\"" } << "DEVICE/MODELNAME:\"X\""
            << "modelName" << QVariant("X") << 0;
        QTest::newRow("reflevel truncated") << none << "DEVICE/REFLEVEL:18.9"
                                            << "refLevel" << QVariant(18) << 1;
        // Truncation, not rounding down: -3.7 gives -3, where a floor would give -4.
        QTest::newRow("reflevel toward zero") << none << "DEVICE/REFLEVEL:-3.7"
                                              << "refLevel" << QVariant(-3) << 1;
        // Unreadable text replaces the earlier 22 with 0 and signals; the old value is not kept.
        QTest::newRow("reflevel not a number")
            << QStringList { "DEVICE/REFLEVEL:22" } << "DEVICE/REFLEVEL:ABC"
            << "refLevel" << QVariant(0) << 1;
        // Converting a double beyond the int range is undefined in C++, so the value has to be
        // limited before the cast.
        QTest::newRow("reflevel huge is clamped") << none << "DEVICE/REFLEVEL:1E99"
                                                  << "refLevel" << QVariant(INT_MAX) << 1;
        // The comparison is made on the converted number: 24.0 becomes 24, which is already
        // stored.
        QTest::newRow("reflevel same")
            << QStringList { "DEVICE/REFLEVEL:24" } << "DEVICE/REFLEVEL:24.0"
            << "refLevel" << QVariant(24) << 0;
        QTest::newRow("firmware") << none << "DEVICE/VER/SYSTEM:1.02.003"
                                  << "version" << QVariant("1.02.003") << 1;
        QTest::newRow("protocol version") << none << "DEVICE/VER/PROTOCOL:2.1"
                                          << "protocolVersion" << QVariant("2.1") << 1;
        QTest::newRow("serial cut to 7") << none << "DEVICE/SERIAL:\"ABCDEFGHI\""
                                         << "serialNumber" << QVariant("ABCDEFG") << 1;
        // The property stays ABCDEFG and yet the signal comes again, unlike for the bare serial
        // below. Listeners cannot take this signal as proof of a new value.
        QTest::newRow("quoted serial signals again")
            << QStringList { "DEVICE/SERIAL:\"ABCDEFGHI\"" } << "DEVICE/SERIAL:\"ABCDEFGHI\""
            << "serialNumber" << QVariant("ABCDEFG") << 1;
        QTest::newRow("bare serial same")
            << QStringList { "DEVICE/SERIAL:A12345" } << "DEVICE/SERIAL:A12345"
            << "serialNumber" << QVariant("A12345") << 0;
        // Hertz become kilohertz text with one decimal: 96000 gives "96.0" and 44100 gives "44.1".
        QTest::newRow("sample 96k") << none << "DEVICE/SAMPLE:96000"
                                    << "samplingRate" << QVariant("96.0") << 1;
        QTest::newRow("sample 44.1k") << none << "DEVICE/SAMPLE:44100"
                                      << "samplingRate" << QVariant("44.1") << 1;
        // The model starts at 48.0, so a first report of 48000 is no change.
        QTest::newRow("sample initial 48k") << none << "DEVICE/SAMPLE:48000"
                                            << "samplingRate" << QVariant("48.0") << 0;
        QTest::newRow("sample not a number") << none << "DEVICE/SAMPLE:FAST"
                                             << "samplingRate" << QVariant("0.0") << 1;
        QTest::newRow("mixer mode") << none << "DEVICE/MIXERMODE:MIXER"
                                    << "mixermode" << QVariant(true) << 1;
        // Mixer mode signals even when the mode stays the same, unlike the DHCP flag below.
        QTest::newRow("direct twice signals")
            << QStringList { "DEVICE/MIXERMODE:DIRECT" } << "DEVICE/MIXERMODE:DIRECT"
            << "mixermode" << QVariant(false) << 1;
        // The value is matched with its quotes still on, so "MIXER" in quotes is not the word
        // MIXER and the mode falls back to direct.
        QTest::newRow("other mode is direct")
            << QStringList { "DEVICE/MIXERMODE:MIXER" } << "DEVICE/MIXERMODE:\"MIXER\""
            << "mixermode" << QVariant(false) << 1;
        QTest::newRow("mac keeps its colons") << none << "NETWORK/MAC:00:1A:2B:3C:4D:5E"
                                              << "macAddress" << QVariant("00:1A:2B:3C:4D:5E") << 1;
        // The flag starts as true, which is why a first OFF is a change.
        QTest::newRow("dhcp off") << none << "NETWORK/DHCP/ENABLE:OFF"
                                  << "dhcp" << QVariant(false) << 1;
        QTest::newRow("dhcp off twice")
            << QStringList { "NETWORK/DHCP/ENABLE:OFF" } << "NETWORK/DHCP/ENABLE:OFF"
            << "dhcp" << QVariant(false) << 0;
        // Lower-case "on" counts as ON.
        QTest::newRow("dhcp on again")
            << QStringList { "NETWORK/DHCP/ENABLE:OFF" } << "NETWORK/DHCP/ENABLE:on"
            << "dhcp" << QVariant(true) << 1;
        QTest::newRow("static ip") << none << "NETWORK/IP:192.168.0.10"
                                   << "manualIp" << QVariant("192.168.0.10") << 1;
        // Addresses are kept as text, so the padded 000 is not shortened to 0.
        QTest::newRow("static subnet") << none << "NETWORK/SUB:255.255.255.000"
                                       << "manualSubnet" << QVariant("255.255.255.000") << 1;
        QTest::newRow("static gateway") << none << "NETWORK/GATE:192.168.0.1"
                                        << "manualGateway" << QVariant("192.168.0.1") << 1;
        QTest::newRow("dhcp subnet") << none << "NETWORK/DHCP/SUB:255.255.0.0"
                                     << "dhcpSubnet" << QVariant("255.255.0.0") << 1;
        // Static and DHCP addresses have their own properties; the two keys differ only by the
        // DHCP part.
        QTest::newRow("dhcp subnet not static") << none << "NETWORK/DHCP/SUB:255.255.0.0"
                                                << "manualSubnet" << QVariant("") << 0;
        QTest::newRow("dhcp gateway") << none << "NETWORK/DHCP/GATE:10.0.0.1"
                                      << "dhcpGateway" << QVariant("10.0.0.1") << 1;
        // Blanks outside the quotes are dropped while those inside belong to the password.
        QTest::newRow("password inner blanks stay")
            << none << "NETWORK/PASS: \" my pass \" "
            << "adminPassword" << QVariant(" my pass ") << 1;
        QTest::newRow("quoted password signals again")
            << QStringList { "NETWORK/PASS:\"abc\"" } << "NETWORK/PASS:\"abc\""
            << "adminPassword" << QVariant("abc") << 1;
        QTest::newRow("new password")
            << QStringList { "NETWORK/PASS:\"abc\"" } << "NETWORK/PASS:\"xyz\""
            << "adminPassword" << QVariant("xyz") << 1;
        QTest::newRow("baud") << none << "REMOTE/232/BAUD:9600"
                              << "baudRate232c" << QVariant(9600) << 1;
        // The port is part of the key. With 422, or with no port, the starting rate of 57600
        // stays.
        QTest::newRow("other port ignored") << none << "REMOTE/422/BAUD:9600"
                                            << "baudRate232c" << QVariant(57600) << 0;
        QTest::newRow("no port ignored") << none << "REMOTE/BAUD:9600"
                                         << "baudRate232c" << QVariant(57600) << 0;
        QTest::newRow("parity") << none << "REMOTE/232/PALI:EVEN"
                                << "palityBit232c" << QVariant("EVEN") << 1;
        QTest::newRow("stop bits") << none << "REMOTE/232/STOP:1"
                                   << "stopBit232c" << QVariant(1) << 1;
        QTest::newRow("data length") << none << "REMOTE/232/LEN:8"
                                     << "dataLength232c" << QVariant(8) << 1;
        // 7 is the starting data length, so this first report is silent; the LED row with 2 works
        // the same way.
        QTest::newRow("same data length") << none << "REMOTE/232/LEN:7"
                                          << "dataLength232c" << QVariant(7) << 0;
        QTest::newRow("led") << none << "LED/BRIGHT:5"
                             << "ledBrightness" << QVariant(5) << 1;
        QTest::newRow("led same") << none << "LED/BRIGHT:2"
                                  << "ledBrightness" << QVariant(2) << 0;
    }
    void reports()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, item);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        QFETCH(int, signalCount);

        SystemZR4K model;
        for (const QString &b : before)
            feedSystem(model, b);
        // Created only now, so signals from "before" are left out. The pointer from the temporary
        // toLatin1() result is valid only until this statement ends.
        const auto spy = notifySpy(&model, property.toLatin1().constData());
        feedSystem(model, item);
        QCOMPARE(model.property(property.toLatin1().constData()), expected);
        QCOMPARE(spy->count(), signalCount);
    }

    void unhandledItemsChangeNothing_data()
    {
        QTest::addColumn<QString>("item");
        // Each row pairs a known group with a key the model does not handle, so the lookup gets
        // past the group and must still do nothing.
        QTest::newRow("device") << "DEVICE/IDENTIFY:EXE";
        QTest::newRow("network") << "NETWORK/DNS:8.8.8.8";
        QTest::newRow("remote key") << "REMOTE/232/FLOW:ON";
        QTest::newRow("led") << "LED/COLOR:RED";
    }
    void unhandledItemsChangeNothing()
    {
        QFETCH(QString, item);
        SystemZR4K model;
        AllSignalsSpy spy(&model);
        feedSystem(model, item);
        QCOMPARE(spy.total(), 0);
        // These are the starting values: an empty name and DHCP on.
        QCOMPARE(model.getDeviceName(), QString());
        QCOMPARE(model.getDhcp(), true);
    }

    void channelCounts()
    {
        SystemZR4K model;
        const auto in = notifySpy(&model, "inanlg");
        const auto out = notifySpy(&model, "outanlg");
        // setProperty goes through the meta-object and returns false if the property is missing or
        // read-only, so QVERIFY also checks the declaration. It returns true for the repeated 4 as
        // well; the count of 1 below shows that the repeat is silent.
        QVERIFY(model.setProperty("inanlg", 4));
        QVERIFY(model.setProperty("outanlg", 2));
        QVERIFY(model.setProperty("inanlg", 4));
        QCOMPARE(model.getInanlg(), 4);
        QCOMPARE(model.getOutanlg(), 2);
        QCOMPARE(in->count(), 1);
        QCOMPARE(out->count(), 1);
        // No report changes them.
        feedSystem(model, QStringLiteral("DEVICE/NAME:\"KZ-3P/E\""));
        QCOMPARE(model.getInanlg(), 4);
    }

    void readCommand()
    {
        SystemZR4K model;
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;
        model.initialize();
        // All reads go out as one request with a leading blank. The literals are joined by the
        // compiler, so the blank at the end of each piece is what keeps two keys apart.
        QCOMPARE(protocol.gets,
            QStringList { " DEVICE/NAME DEVICE/REFLEVEL DEVICE/MODELNAME DEVICE/MIXERMODE "
                          "DEVICE/VER/SYSTEM DEVICE/VER/PROTOCOL DEVICE/SAMPLE DEVICE/SERIAL "
                          "NETWORK/PASS NETWORK/MAC NETWORK/DHCP/ENABLE NETWORK/IP "
                          "NETWORK/SUB NETWORK/GATE NETWORK/DHCP/SUB NETWORK/DHCP/GATE "
                          "LED/BRIGHT" });
        QVERIFY(protocol.sets.isEmpty());
    }

    void setters_data()
    {
        QTest::addColumn<SystemCall>("call");
        QTest::addColumn<QStringList>("sent");

        // The outer blanks and inner quotes are removed first, then the result is wrapped in
        // quotes: Main "Hall" is sent as "Main Hall".
        QTest::newRow("unit name trimmed, quotes gone")
            << SystemCall([](SystemZR4K &m) { m.setDeviceName("  Main \"Hall\"  "); })
            << QStringList { "DEVICE/MODELNAME:\"Main Hall\"" };
        // Without the CR and LF, the rest of the text stays inside the one quoted value.
        QTest::newRow("unit name loses line breaks")
            << SystemCall([](SystemZR4K &m) { m.setDeviceName("Hall\r\nSET LED/BRIGHT:0"); })
            << QStringList { "DEVICE/MODELNAME:\"HallSET LED/BRIGHT:0\"" };
        // Same key as setDeviceName, but the outer blanks are kept; only the inner quote is
        // removed.
        QTest::newRow("model name not trimmed")
            << SystemCall([](SystemZR4K &m) { m.setModelName(" a\"b "); })
            << QStringList { "DEVICE/MODELNAME:\" ab \"" };
        QTest::newRow("reference level") << SystemCall([](SystemZR4K &m) { m.setRefLevel(22); })
                                         << QStringList { "DEVICE/REFLEVEL:22" };
        QTest::newRow("dhcp on") << SystemCall([](SystemZR4K &m) { m.setDhcp(true); })
                                 << QStringList { "NETWORK/DHCP/ENABLE:ON" };
        QTest::newRow("dhcp off") << SystemCall([](SystemZR4K &m) { m.setDhcp(false); })
                                  << QStringList { "NETWORK/DHCP/ENABLE:OFF" };
        // All four items travel in one command, with the DHCP switch last.
        QTest::newRow("static network, padded octets")
            << SystemCall([](SystemZR4K &m) {
                   m.setNetwork("192.168.100.100", "255.255.255.000", "000.000.000.000", false);
               })
            << QStringList { "NETWORK/IP:192.168.100.100 NETWORK/SUB:255.255.255.000 "
                             "NETWORK/GATE:000.000.000.000 NETWORK/DHCP/ENABLE:OFF" };
        // With DHCP off, one bad address stops the whole command, so the unit never gets part of a
        // network setup. The next rows put the fault in the subnet or the gateway to show that
        // each field is checked.
        QTest::newRow("static network, short address") << SystemCall([](SystemZR4K &m) {
            m.setNetwork("192.168.1", "255.255.255.0", "192.168.1.1", false);
        }) << QStringList {};
        QTest::newRow("static network, octet over 255") << SystemCall([](SystemZR4K &m) {
            m.setNetwork("192.168.1.10", "255.256.255.0", "192.168.1.1", false);
        }) << QStringList {};
        QTest::newRow("static network, extra item") << SystemCall([](SystemZR4K &m) {
            m.setNetwork("192.168.1.10", "255.255.255.0", "192.168.1.1 LED/BRIGHT:0", false);
        }) << QStringList {};
        QTest::newRow("static network, empty gateway") << SystemCall([](SystemZR4K &m) {
            m.setNetwork("192.168.1.10", "255.255.255.0", "", false);
        }) << QStringList {};
        // 0010 has the value 10, yet an octet may have at most three digits.
        QTest::newRow("static network, four-digit octet") << SystemCall([](SystemZR4K &m) {
            m.setNetwork("192.168.1.0010", "255.255.255.0", "192.168.1.1", false);
        }) << QStringList {};
        // With DHCP on, the addresses are not validated: empty fields are sent as a key with
        // nothing after the colon.
        QTest::newRow("auto with empty fields")
            << SystemCall([](SystemZR4K &m) { m.setNetwork("", "", "", true); })
            << QStringList { "NETWORK/IP: NETWORK/SUB: NETWORK/GATE: NETWORK/DHCP/ENABLE:ON" };
        QTest::newRow("auto with the unit's addresses")
            << SystemCall(
                   [](SystemZR4K &m) { m.setNetwork("10.0.0.5", "255.0.0.0", "10.0.0.1", true); })
            << QStringList { "NETWORK/IP:10.0.0.5 NETWORK/SUB:255.0.0.0 NETWORK/GATE:10.0.0.1 "
                             "NETWORK/DHCP/ENABLE:ON" };
        QTest::newRow("auto keeps each value one item")
            << SystemCall([](SystemZR4K &m) {
                   m.setNetwork("10.0.0.5 LED/BRIGHT:0", "255.0.0.0\r\n", "10.0.0.1", true);
               })
            << QStringList { "NETWORK/IP:10.0.0.5LED/BRIGHT:0 NETWORK/SUB:255.0.0.0 "
                             "NETWORK/GATE:10.0.0.1 NETWORK/DHCP/ENABLE:ON" };
        QTest::newRow("auto keeps quotes out of the values")
            << SystemCall([](SystemZR4K &m) {
                   m.setNetwork("\"10.0.0.5", "255.0.0.0", "10.0.0.1\"", true);
               })
            << QStringList { "NETWORK/IP:10.0.0.5 NETWORK/SUB:255.0.0.0 NETWORK/GATE:10.0.0.1 "
                             "NETWORK/DHCP/ENABLE:ON" };
        // Parity and sampling rate are sent without quotes. A value holding a blank, line end or
        // quote is refused outright, not cleaned as names are.
        QTest::newRow("parity with a blank refused")
            << SystemCall([](SystemZR4K &m) { m.setPalityBit232c("EVEN LED/BRIGHT:0"); })
            << QStringList {};
        QTest::newRow("sampling rate with a line end refused")
            << SystemCall([](SystemZR4K &m) { m.setFs("48000\r\nSET LED/BRIGHT:0"); })
            << QStringList {};
        QTest::newRow("sampling rate with a quote refused")
            << SystemCall([](SystemZR4K &m) { m.setFs("48000\""); }) << QStringList {};
        QTest::newRow("baud") << SystemCall([](SystemZR4K &m) { m.setBaudRate232c(9600); })
                              << QStringList { "REMOTE/232/BAUD:9600" };
        QTest::newRow("parity") << SystemCall([](SystemZR4K &m) { m.setPalityBit232c("EVEN"); })
                                << QStringList { "REMOTE/232/PALI:EVEN" };
        QTest::newRow("stop bits") << SystemCall([](SystemZR4K &m) { m.setStopBit232c(1); })
                                   << QStringList { "REMOTE/232/STOP:1" };
        QTest::newRow("data length") << SystemCall([](SystemZR4K &m) { m.setDataLength232c(8); })
                                     << QStringList { "REMOTE/232/LEN:8" };
        QTest::newRow("led") << SystemCall([](SystemZR4K &m) { m.setLedBrightness(8); })
                             << QStringList { "LED/BRIGHT:8" };
        QTest::newRow("sampling rate") << SystemCall([](SystemZR4K &m) { m.setFs("44100"); })
                                       << QStringList { "DEVICE/SAMPLE:44100" };
        QTest::newRow("mixer") << SystemCall([](SystemZR4K &m) { m.setMixermode(true); })
                               << QStringList { "DEVICE/MIXERMODE:MIXER" };
        QTest::newRow("direct") << SystemCall([](SystemZR4K &m) { m.setMixermode(false); })
                                << QStringList { "DEVICE/MIXERMODE:DIRECT" };
        // The identify command is recorded among the sets like any other setter's.
        QTest::newRow("identify through the session") << SystemCall(
            [](SystemZR4K &m) { m.execIdentify(); }) << QStringList { "DEVICE/IDENTIFY:EXE" };
    }
    void setters()
    {
        QFETCH(SystemCall, call);
        QFETCH(QStringList, sent);
        SystemZR4K model;
        RecordingProtocol protocol;
        model.mixerProtocol = &protocol;
        // Created before the call, so a signal sent from within the setter is counted.
        AllSignalsSpy spy(&model);
        call(model);
        QCOMPARE(protocol.sets, sent);
        // A setter does not ask for the value back.
        QVERIFY(protocol.gets.isEmpty());
        QCOMPARE(spy.total(), 0); // a setter never changes the model
        // Holds for the identify row too: sending the command alone does not mark it as under way.
        QVERIFY(!model.identifyUnderWay());
    }

    void settersWithoutConnectionDoNothing()
    {
        // mixerProtocol is left unassigned. The calls mainly have to return without crashing, and
        // the empty name at the end shows that setDeviceName stored nothing.
        SystemZR4K model;
        model.setDeviceName(QStringLiteral("x"));
        model.setPassword(QStringLiteral("x"));
        model.setNetwork(QStringLiteral("1.2.3.4"), QStringLiteral("255.0.0.0"),
            QStringLiteral("1.2.3.1"), false);
        model.execIdentify();
        model.initialize();
        QCOMPARE(model.getModelName(), QString());
    }

    void password_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("sent");
        // Nineteen one-byte characters, one short of the limit. The limit is 20 encoded bytes, not
        // 20 characters.
        const QString ascii19 = QStringLiteral("abcdefghijklmnopqrs");
        QTest::newRow("fits") << "secret"
                              << "secret";
        QTest::newRow("exactly 20") << ascii19 + "t" << ascii19 + "t";
        QTest::newRow("21 ascii") << ascii19 + "tu" << ascii19 + "t";
        // 19 + 2 = 21 bytes, so the whole character goes and 19 bytes remain; half a character
        // would be invalid text.
        QTest::newRow("two-byte char over the edge")
            << ascii19 + QString::fromUtf8("\xc3\xa9") << ascii19;
        QTest::newRow("three-byte char over the edge")
            << ascii19.left(18) + QString::fromUtf8("\xe2\x82\xac") << ascii19.left(18);
        // 17 + 4 = 21 bytes. QString holds this character as two code units, and both have to go
        // together.
        QTest::newRow("four-byte char over the edge")
            << ascii19.left(17) + QString::fromUtf8("\xf0\x9f\x8e\xb5") << ascii19.left(17);
        // 18 + 2 = 20 bytes, exactly the limit.
        QTest::newRow("two-byte char fits") << ascii19.left(18) + QString::fromUtf8("\xc3\xa9")
                                            << ascii19.left(18) + QString::fromUtf8("\xc3\xa9");
        // Order matters: with its quotes the input is 22 bytes, and cutting first would keep a
        // quote and 19 letters, losing the t.
        QTest::newRow("quotes removed before the cut") << "\"" + ascii19 + "t\"" << ascii19 + "t";
        QTest::newRow("control characters removed") << "pa\r\nss\x01"
                                                    << "pass";
    }
    void password()
    {
        QFETCH(QString, input);
        QFETCH(QString, sent);
        SystemZR4K model;
        RecordingProtocol protocol;
        NoticeRecorder notices;
        // Must be set before setPassword, or the notice would not reach the recorder.
        protocol.callback = &notices;
        model.mixerProtocol = &protocol;

        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        model.setPassword(input);
        // Restored before the first check, because a failing QCOMPARE returns from the function
        // and would leave the capturing handler in place for later tests.
        qInstallMessageHandler(previous);

        QCOMPARE(protocol.sets, QStringList { "NETWORK/PASS:\"" + sent + "\"" });
        // Measured with the protocol's own codec, since the limit applies to the encoded bytes.
        QVERIFY(protocol.codec->fromUnicode(sent).size() <= 20);
        // The device list keeps exactly what the unit was sent.
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.notices.first().first, QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE"));
        QCOMPARE(notices.notices.first().second, sent);
        // The password must not show up in the log. qAsConst keeps the loop from detaching the
        // shared list.
        for (const QString &m : qAsConst(g_messages))
            QVERIFY2(!m.contains(sent), qPrintable(m));
    }

    void frameSize()
    {
        SystemZR4K model;
        QObject notAWindow;
        // Anything that is not a window, null included, gives an empty rectangle.
        QCOMPARE(model.frameSize(&notAWindow), QRect());
        QCOMPARE(model.frameSize(nullptr), QRect());
        QQuickWindow window;
        window.setGeometry(40, 50, 320, 240);
        // setGeometry sets the area without the frame, and frame margins vary by platform, so the
        // expected value is taken from the window itself and not written as numbers.
        QCOMPARE(model.frameSize(&window), window.frameGeometry());
    }
};

// Supplies main() and the application object that the QQuickWindow in frameSize needs. The moc
// include after it is required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSystemZR4K)
#include "tst_systemzr4k.moc"
