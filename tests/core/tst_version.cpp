/*
 * Checks that a Version object reports the expected version and build texts, and that its appVer
 * and appBuild properties return what the getters return.
 */
#include <QtTest>

#include "core/version.h"

class TestVersion : public QObject
{
    Q_OBJECT
private slots:
    void label()
    {
        const Version ver;
        QCOMPARE(ver.getVersion(), QStringLiteral("1.1.0"));
        QCOMPARE(ver.getBuild(), QStringLiteral("464"));
        QCOMPARE(ver.property("appVer").toString(), ver.getVersion());
        QCOMPARE(ver.property("appBuild").toString(), ver.getBuild());
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
