#include "support/sendqueuerun.h"
#include "support/sendqueuesequences.h"

#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Every change the user makes reaches the unit, in the order it was made:
// each sequence of user actions runs against the demo unit with its replies
// handed back whole, byte by byte and under random cuts, and the unit must
// end where a unit ends that got every change on its own, at once (see
// SendQueueRun for the whole promise).
class TstSendQueueProperty : public QObject {
    Q_OBJECT
private:
    using R = SendQueueRun;
    QTemporaryDir m_home;

    static constexpr quint32 kSeedsPerRow = 3;

private slots:
    void initTestCase()
    {
        // Byte by byte, a run makes tens of thousands of reads; the debug
        // lines about them would bury a failure.
        static QLoggingCategory::CategoryFilter previous = nullptr;
        previous = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (previous)
                previous(category);
            if (qstrncmp(category->categoryName(), "palvero.", 8) == 0)
                category->setEnabled(QtDebugMsg, false);
        });
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
    }

    void everyChangeReachesTheUnitInOrder_data()
    {
        QTest::addColumn<R::Sequence>("sequence");
        for (const SendQueueSequences::Row &row : SendQueueSequences::all())
            QTest::newRow(qPrintable(row.name)) << row.sequence;
    }
    void everyChangeReachesTheUnitInOrder()
    {
        QFETCH(R::Sequence, sequence);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        quint32 firstSeed = 1;
        for (const QChar c : row)
            firstSeed = firstSeed * 31 + c.unicode();

        QList<QPair<QString, R::Cuts>> ways {
            { QStringLiteral("whole"), { R::Cuts::Whole, 0 } },
            { QStringLiteral("byte by byte"), { R::Cuts::EveryByte, 0 } },
        };
        for (quint32 seed = firstSeed; seed < firstSeed + kSeedsPerRow; ++seed)
            ways.append({ QStringLiteral("cuts of seed %1").arg(seed), { R::Cuts::Random, seed } });

        QStringList failures;
        for (const auto &way : ways) {
            const R::Result result = R::run(sequence, way.second);
            if (result.failures.isEmpty())
                continue;
            failures << way.first + QStringLiteral(": ")
                    + result.failures.join(QLatin1String("; "));
            qWarning().noquote() << way.first + QStringLiteral(", the unit received:\n  ")
                    + result.wire.join(QLatin1String("\n  "));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("\n"))));
    }

    // The fuzzer starts from the table's rows in its own byte form; each must
    // come back from it action for action.
    void fuzzFormKeepsSequences()
    {
        const R::Sequence sample { R::set(QStringLiteral(" ANLGIN/1/FADER:-10.0")),
            R::names(40, 24), R::save(7, QStringLiteral("Two \"words\"")), R::lock(3, true),
            R::wait(33), R::reply(200), R::import(QStringLiteral("LED/BRIGHT:2")), R::relogin() };
        const R::Cuts cuts { R::Cuts::Random, 0xdeadbeef };
        R::Cuts decodedCuts;
        const R::Sequence decoded = R::fromFuzzInput(R::toFuzzInput(sample, cuts), &decodedCuts);
        QCOMPARE(decodedCuts.mode, cuts.mode);
        QCOMPARE(decodedCuts.seed, cuts.seed);
        QCOMPARE(R::describe(decoded), R::describe(sample));
        QCOMPARE(decoded.size(), sample.size());
        for (int i = 0; i < sample.size(); ++i) {
            QCOMPARE(decoded.at(i).kind, sample.at(i).kind);
            QCOMPARE(decoded.at(i).a, sample.at(i).a);
            QCOMPARE(decoded.at(i).b, sample.at(i).b);
            QCOMPARE(decoded.at(i).text, sample.at(i).text);
        }
    }
};

QTEST_GUILESS_MAIN(TstSendQueueProperty)
#include "tst_sendqueueproperty.moc"
