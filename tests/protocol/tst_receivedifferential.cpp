#include "support/receiverun.h"
#include "support/receivestreams.h"

#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Every byte stream a unit sends has one outcome, however TCP cuts it into
// reads: each recorded stream is fed as one read per reply, byte by byte and
// under random cuts, and everything the application can observe must be the
// same each time.
class TstReceiveDifferential : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

    static constexpr quint32 kSeedsPerRow = 4;

private slots:
    void initTestCase()
    {
        // A run feeds up to some 70 000 reads; the protocol's debug lines
        // about them would bury the differences.
        static QLoggingCategory::CategoryFilter previous = nullptr;
        previous = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (previous)
                previous(category);
            if (qstrncmp(category->categoryName(), "palvero.", 8) == 0)
                category->setEnabled(QtDebugMsg, false);
        });
        // The exported-file store makes its folder under the home.
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

    void sameOutcomeHoweverCut_data()
    {
        QTest::addColumn<UnitStream>("stream");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<quint32>("firstSeed");
        quint32 seed = 1;
        for (const ReceiveStreams::Row &row : ReceiveStreams::all()) {
            QTest::newRow(row.name) << row.stream << row.expected << seed;
            seed += kSeedsPerRow;
        }
    }
    void sameOutcomeHoweverCut()
    {
        QFETCH(UnitStream, stream);
        QFETCH(QStringList, expected);
        QFETCH(quint32, firstSeed);

        QStringList failures;
        const ReceiveRun::Result whole = ReceiveRun::run(stream);
        if (whole.stalledAt >= 0) {
            failures << QStringLiteral("fed whole, the stream stops at step %1: \"%2\" is never "
                                       "written")
                            .arg(whole.stalledAt)
                            .arg(QString::fromLatin1(stream.steps.at(whole.stalledAt).trigger));
        }
        QString unmet;
        if (!ReceiveStreams::meets(whole.events, expected, &unmet))
            failures << QStringLiteral("fed whole, the outcome misses ") + unmet;

        QStringList differing;
        const auto compare = [&](const QString &how, const QList<int> &cuts) {
            const QString diff = ReceiveRun::difference(whole, ReceiveRun::run(stream, cuts));
            if (diff.isEmpty())
                return;
            differing << how;
            qWarning().noquote() << how + QStringLiteral(": ") + diff;
        };
        compare(QStringLiteral("byte by byte"), ReceiveRun::everyByte(stream));
        for (quint32 seed = firstSeed; seed < firstSeed + kSeedsPerRow; ++seed) {
            compare(QStringLiteral("random cuts of seed %1").arg(seed),
                ReceiveRun::randomCuts(stream, seed));
        }
        if (!differing.isEmpty()) {
            failures << QStringLiteral("the outcome differs from the whole one when fed ")
                    + differing.join(QLatin1String(", "));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; "))));
    }

    // The fuzzer starts from these streams in its own byte form; each must
    // come back from it step for step, with its cuts.
    void fuzzFormKeepsStreamsAndCuts()
    {
        quint32 seed = 1;
        for (const ReceiveStreams::Row &row : ReceiveStreams::all()) {
            const QList<int> cuts = ReceiveRun::randomCuts(row.stream, seed++);
            QList<int> decodedCuts;
            const UnitStream decoded
                = UnitStream::fromFuzzInput(row.stream.toFuzzInput(cuts), &decodedCuts);
            QCOMPARE(decodedCuts, cuts);
            QCOMPARE(decoded.steps.size(), row.stream.steps.size());
            for (int i = 0; i < decoded.steps.size(); ++i) {
                QCOMPARE(decoded.steps.at(i).trigger, row.stream.steps.at(i).trigger);
                QCOMPARE(decoded.steps.at(i).reply, row.stream.steps.at(i).reply);
            }
        }
        // A gap longer than the two-byte form holds.
        UnitStream longOne;
        longOne.then(QByteArray(), QByteArray(100000, 'x'));
        QList<int> decodedCuts;
        UnitStream::fromFuzzInput(longOne.toFuzzInput({ 5, 40000, 99999 }), &decodedCuts);
        QCOMPARE(decodedCuts, (QList<int> { 5, 40000, 99999 }));
    }
};

QTEST_GUILESS_MAIN(TstReceiveDifferential)
#include "tst_receivedifferential.moc"
