// Names set through the models' setters on a demo unit and read back by the
// models' full re-read: each name comes back exactly as it was set, and every
// other value the models hold (the other names, the mixer mode, the sampling
// rate, the MAC address, the LED brightness, ...) keeps the value it had.

#include "channels/inputzr4k.h"
#include "channels/mixzr4k.h"
#include "channels/outputzr4k.h"
#include "support/democonnection.h"
#include "unit/extzr4k.h"
#include "unit/kzpresetlist.h"
#include "unit/kzpresetnode.h"
#include "unit/systemzr4k.h"

#include <QMap>
#include <QMetaProperty>
#include <QTest>

#include <functional>

namespace {

// The models of one unit, fed the way the session hub feeds them.
struct Models {
    InputZR4K input;
    MixZR4K mix;
    OutputZR4K output;
    SystemZR4K system;
    ExtZR4K ext;
    KzPresetList presets;

    // Has to run before reread() or any setter, since the models talk to the unit through this
    // pointer. They do not own the protocol; it is a member of the DemoConnection.
    void attach(MixerProtocol *protocol)
    {
        input.mixerProtocol = protocol;
        mix.mixerProtocol = protocol;
        output.mixerProtocol = protocol;
        system.mixerProtocol = protocol;
        ext.mixerProtocol = protocol;
        presets.mixerProtocol = protocol;
    }

    // Splits at the first slash only, so slashes further on, such as those inside a name, stay in
    // the rest: MIX/2/NAME becomes MIX and 2/NAME. The top word is matched without regard to case,
    // while the rest is passed on as received.
    void route(const QString &item)
    {
        const int slash = item.indexOf(QLatin1Char('/'));
        const QString top = item.left(slash).toUpper();
        const QString rest = item.mid(slash + 1);
        // Without a slash, indexOf() gives -1 and there is nothing to split. The only such item of
        // interest is the tag that marks the end of a preset read, which hands the collected rows
        // to the list. Other tags are dropped.
        if (slash < 0) {
            if (item == QLatin1String("CID:PRESETGET"))
                presets.presetDataToUI();
        } else if (top == QLatin1String("ANLGIN")) {
            input.receivedDataAnlgin(rest);
        } else if (top == QLatin1String("DANTEIN")) {
            input.receivedDataDantein(rest);
        } else if (top == QLatin1String("AESIN")) {
            input.receivedDataAesin(rest);
        } else if (top == QLatin1String("MIX")) {
            mix.receivedDataMix(rest);
        } else if (top == QLatin1String("ANLGOUT")) {
            output.receivedDataAnlgout(rest);
        } else if (top == QLatin1String("DANTEOUT")) {
            output.receivedDataDanteout(rest);
        } else if (top == QLatin1String("AESOUT")) {
            output.receivedDataAesout(rest);
        } else if (top == QLatin1String("DEVICE")) {
            system.receivedDataDevice(rest);
        } else if (top == QLatin1String("NETWORK")) {
            system.receivedDataNetwork(rest);
        } else if (top == QLatin1String("REMOTE")) {
            system.receivedDataRemote(rest);
        } else if (top == QLatin1String("LED")) {
            system.receivedDataLed(rest);
        } else if (top == QLatin1String("AREA")) {
            ext.receivedDataArea(rest);
        } else if (top == QLatin1String("PRESET")) {
            presets.receivedDataPreset(rest);
        }
    }

    // Starts the reads of all six models. The answers come in through route(), so finishBatch()
    // must follow before values() is looked at.
    void reread()
    {
        system.initialize();
        output.initialize();
        input.initialize();
        mix.initialize();
        ext.initialize();
        presets.initialize();
    }

    // Every value the models show, one "model.property[i]" key per element.
    QMap<QString, QString> values() const
    {
        QMap<QString, QString> out;
        const std::pair<const char *, const QObject *> models[]
            = { { "input", &input }, { "mix", &mix }, { "output", &output }, { "system", &system },
                  { "ext", &ext }, { "presets", &presets } };
        for (const auto &[name, model] : models) {
            const QMetaObject *mo = model->metaObject();
            // Starting at QObject's own property count skips objectName and leaves the properties
            // the models add.
            for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
                const QMetaProperty p = mo->property(i);
                const QString key = QLatin1String(name) + QLatin1Char('.') + p.name();
                const QVariant v = p.read(model);
                // Gives each list element its own zero-based key, so a failure names the element.
                // An empty list adds no key, and a change in length shows up as missing or extra
                // keys.
                const auto insertAll = [&out, &key](const auto &list, auto text) {
                    for (int e = 0; e < list.size(); ++e)
                        out.insert(key + QStringLiteral("[%1]").arg(e), text(list.at(e)));
                };
                const auto same = [](const QString &s) { return s; };
                const auto number = [](auto n) { return QString::number(n); };
                const int type = v.userType();
                // In Qt 6 QStringList and QList<QString> are the same type and the next branch is
                // never reached; in Qt 5 they differ and both are needed.
                if (type == QMetaType::QStringList) {
                    insertAll(v.toStringList(), same);
                } else if (type == qMetaTypeId<QList<QString>>()) {
                    insertAll(v.value<QList<QString>>(), same);
                } else if (type == qMetaTypeId<QList<bool>>()) {
                    insertAll(v.value<QList<bool>>(), number);
                } else if (type == qMetaTypeId<QList<int>>()) {
                    insertAll(v.value<QList<int>>(), number);
                } else if (type == qMetaTypeId<QList<double>>()) {
                    insertAll(v.value<QList<double>>(), number);
                } else {
                    out.insert(key, v.toString());
                }
            }
        }
        // The preset rows are objects and not plain property values, so they are added by hand
        // under their own number. The suffix makes a changed lock visible too.
        for (const KzPresetNode *row : presets.presetNodes())
            out.insert(QStringLiteral("presets.row%1").arg(row->no()),
                row->presetName() + (row->lock() ? QStringLiteral(" [locked]") : QString()));
        return out;
    }
};

// QMap iterates in key order, so two lists built from the same keys line up, and a failed
// comparison shows the first line that differs.
QStringList lines(const QMap<QString, QString> &values)
{
    QStringList out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out << it.key() + QLatin1Char('=') + it.value();
    return out;
}

using Setter = std::function<void(Models &, const QString &)>;

} // namespace

// Lets a std::function travel through a test data column. The macro must stand at global scope,
// hence after the unnamed namespace.
Q_DECLARE_METATYPE(Setter)

class TestDemoNames : public QObject {
    Q_OBJECT

private slots:
    void namesSurviveAFullReread_data();
    void namesSurviveAFullReread();
};

void TestDemoNames::namesSurviveAFullReread_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<QString>("shown"); // the value that must show the name
    QTest::addColumn<QString>("name");

    // Each setter is paired with the key in values() that must show its result. Channels count
    // from 0 here, so index 1 is the second one, while presets go by row number: setName(2)
    // belongs to row2.
    const QList<std::tuple<const char *, Setter, const char *>> fields {
        { "mix", [](Models &m, const QString &s) { m.mix.setMixName(1, s); }, "mix.mixName[1]" },
        { "output", [](Models &m, const QString &s) { m.output.setAnlgoutName(1, s); },
            "output.anlgoutName[1]" },
        { "input", [](Models &m, const QString &s) { m.input.setAnlginName(1, s); },
            "input.anlginName[1]" },
        { "area", [](Models &m, const QString &s) { m.ext.setAreaName(1, s); }, "ext.areaName[1]" },
        { "unit", [](Models &m, const QString &s) { m.system.setDeviceName(s); },
            "system.modelName" },
        { "preset", [](Models &m, const QString &s) { m.presets.setName(2, s); }, "presets.row2" },
    };
    // The names contain what the protocol itself uses: colons, blanks and quotes. The protocol
    // text would change the sampling rate and the MAC address if its quote ended the value early.
    // The literal in the last name is split because the c of "che" would otherwise be read as part
    // of the hex escape.
    const QList<std::pair<const char *, QString>> names {
        { "plain", QStringLiteral("Foyer") },
        { "colon and blank", QStringLiteral("Talk: A") },
        { "several colons", QStringLiteral("a:b:c") },
        { "blanks", QStringLiteral("Zone 1  Bar 2") },
        { "colon at the start", QStringLiteral(":Talk") },
        { "colon at the end", QStringLiteral("Talk:") },
        { "colons only", QStringLiteral("::") },
        { "protocol text", QStringLiteral("X\" DEVICE/SAMPLE:96000 NETWORK/MAC:0") },
        { "non-ASCII",
            QString::fromUtf8("K\xc3\xbc"
                              "che: B\xc3\xbchne \xe2\x99\xaa") },
    };
    // Six fields times nine names give 54 rows.
    for (const auto &[field, set, shown] : fields) {
        for (const auto &[label, name] : names)
            QTest::addRow("%s, %s", field, label) << set << QString::fromLatin1(shown) << name;
    }
}

void TestDemoNames::namesSurviveAFullReread()
{
    QFETCH(Setter, set);
    QFETCH(QString, shown);
    QFETCH(QString, name);

    Models models;
    // The callback keeps a reference to models, so models has to be declared first and thereby
    // outlives the connection.
    DemoConnection demo([&models](const QString &item) { models.route(item); });
    QVERIFY(demo.login(QStringLiteral("127.0.0.3")));
    models.attach(&demo.proto);
    // A used preset slot whose name can be changed.
    demo.unit.presetCleared[1] = false;
    // The unit's arrays count from 0, so index 1 is the preset that the models show as row 2.
    demo.unit.presetNames[1] = QStringLiteral("Evening");

    models.reread();
    QVERIFY(demo.finishBatch(QStringLiteral("CID:BEFORE")));
    const QMap<QString, QString> before = models.values();
    // Guards against a wrong key in the data table: without it, the insert below would add a new
    // line instead of replacing one.
    QVERIFY2(before.contains(shown), qPrintable(shown));
    // Fixes the starting rate, so that the 96000 in the protocol text name would be a visible
    // change.
    QCOMPARE(before.value(QStringLiteral("system.samplingRate")), QStringLiteral("48.0"));

    set(models, name);
    // The write must be finished before the second read begins, or the re-read could still return
    // the old name.
    QVERIFY(demo.finishBatch(QStringLiteral("CID:SET")));
    models.reread();
    QVERIFY(demo.finishBatch(QStringLiteral("CID:AFTER")));

    // A name never holds a double quote: the setters drop it.
    QString expectedName = name;
    expectedName.remove(QLatin1Char('"'));
    QMap<QString, QString> expected = before;
    // Only the one key is replaced. The comparison covers everything else the models show, so a
    // side effect on any other value fails the test.
    expected.insert(shown, expectedName);
    QCOMPARE(lines(models.values()), lines(expected));
}

QTEST_GUILESS_MAIN(TestDemoNames)
#include "tst_demonames.moc"
