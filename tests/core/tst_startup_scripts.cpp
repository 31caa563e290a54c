#include "tst_startup_tools.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

// The two set-up commands of the README: what each installs and builds.
// Nothing here installs or builds for real: the package tool, apt-get, sudo
// and cmake are stand-ins that log what they are asked.
namespace {

const QString kSource = QStringLiteral(PALVERO_SOURCE_DIR);

QStringList packageList(const QString &name)
{
    QFile file(kSource + QStringLiteral("/scripts/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            out.append(line);
    }
    return out;
}

// Stands for cmake: configuring leaves a cache, building leaves an
// "application" that tells what it was started with.
const QString kFakeCmake = QStringLiteral(R"(build=""
prev=""
for a in "$@"; do
    if [ "$prev" = -B ] || [ "$prev" = --build ]; then build="$a"; fi
    prev="$a"
done
if [ "$1" = --build ]; then
    mkdir -p "$build/src"
    printf '#!/bin/sh\necho "palvero started: $*"\n' > "$build/src/palvero"
    chmod +x "$build/src/palvero"
else
    mkdir -p "$build"
    touch "$build/CMakeCache.txt"
fi)");

struct Run {
    int exitCode = -1;
    QByteArray output;
};

Run runScript(
    const FakeTools &tools, const QString &script, const QStringList &args, const QString &buildDir)
{
    QProcess process;
    QProcessEnvironment env = tools.environment(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("PALVERO_BUILD_DIR"), buildDir);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"),
        QStringList { kSource + QStringLiteral("/scripts/") + script } + args);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

} // namespace

class TestStartupScripts : public QObject {
    Q_OBJECT
private slots:
    void packageListsShareNothing();
    void setupInstallsItsListsOnly_data();
    void setupInstallsItsListsOnly();
    void runCommandBuildsTheApplicationAlone();
};

// Running the application must not bring the test tools (an X server, a
// second Secret Service and session bus, image tools) onto a user's desktop.
void TestStartupScripts::packageListsShareNothing()
{
    const QStringList run = packageList(QStringLiteral("packages-run.txt"));
    const QStringList test = packageList(QStringLiteral("packages-test.txt"));
    QVERIFY(!run.isEmpty());
    QVERIFY(!test.isEmpty());
    const QSet<QString> runSet(run.cbegin(), run.cend());
    const QSet<QString> testSet(test.cbegin(), test.cend());
    QCOMPARE(runSet.size(), run.size());
    QCOMPARE(testSet.size(), test.size());
    const QSet<QString> common = runSet & testSet;
    QVERIFY2(common.isEmpty(), qPrintable(QStringList(common.values()).join(QLatin1Char(' '))));

    // What the application itself needs at run time is on the run list.
    for (const char *needed : { "qtkeychain-qt5-dev", "libsecret-1-0", "fonts-liberation2",
             "qml-module-qtquick-controls2" })
        QVERIFY2(runSet.contains(QLatin1String(needed)), needed);
    // What only the tests need is not.
    for (const char *testOnly : { "xvfb", "gnome-keyring", "dbus-x11", "imagemagick",
             "clang-format", "qml-module-qttest", "libxcb1-dev" })
        QVERIFY2(testSet.contains(QLatin1String(testOnly)), testOnly);
}

// On a machine that has nothing yet, each command installs its own lists.
void TestStartupScripts::setupInstallsItsListsOnly_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("configure");
    QTest::addColumn<bool>("applicationAlone");

    QTest::newRow("run") << QStringLiteral("run")
                         << QStringList { QStringLiteral("packages-run.txt") }
                         << QStringLiteral("-DBUILD_TESTING=OFF") << true;
    QTest::newRow("test") << QStringLiteral("test")
                          << QStringList { QStringLiteral("packages-run.txt"),
                                 QStringLiteral("packages-test.txt") }
                          << QStringLiteral("-DBUILD_TESTING=ON") << false;
}

void TestStartupScripts::setupInstallsItsListsOnly()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, lists);
    QFETCH(QString, configure);
    QFETCH(bool, applicationAlone);

    FakeTools tools;
    QVERIFY(tools.isValid());
    QVERIFY(tools.add(QStringLiteral("dpkg-query"), QStringLiteral("exit 1")));
    QVERIFY(tools.add(QStringLiteral("sudo"), QStringLiteral("exec \"$@\"")));
    QVERIFY(tools.add(QStringLiteral("apt-get"), QStringLiteral("exit 0")));
    QVERIFY(tools.add(QStringLiteral("cmake"), kFakeCmake));
    const QString build = tools.path() + QStringLiteral("/build");

    const Run run = runScript(tools, QStringLiteral("setup.sh"), { mode }, build);
    QVERIFY2(run.exitCode == 0, run.output.constData());

    QStringList expected;
    for (const QString &list : lists)
        expected += packageList(list);
    const QStringList apt = tools.calls(QStringLiteral("apt-get"));
    QCOMPARE(apt.size(), 2);
    QCOMPARE(apt.at(0), QStringLiteral("update -q"));
    QCOMPARE(apt.at(1),
        QStringLiteral("install -y -q --no-install-recommends ") + expected.join(QLatin1Char(' ')));

    const QStringList cmake = tools.calls(QStringLiteral("cmake"));
    QCOMPARE(cmake.size(), 2);
    QVERIFY2(cmake.at(0).contains(QStringLiteral("-B ") + build), qPrintable(cmake.at(0)));
    QVERIFY2(cmake.at(0).contains(configure), qPrintable(cmake.at(0)));
    QVERIFY2(cmake.at(1).startsWith(QStringLiteral("--build ") + build), qPrintable(cmake.at(1)));
    QCOMPARE(cmake.at(1).endsWith(QLatin1String("--target palvero")), applicationAlone);
}

// The run command on a machine that has every package: no package tool is
// called, a build folder of its own is configured without the tests once,
// only the application target is built, and the application starts with the
// command's arguments. The second time nothing is configured again.
void TestStartupScripts::runCommandBuildsTheApplicationAlone()
{
    FakeTools tools;
    QVERIFY(tools.isValid());
    QVERIFY(tools.add(QStringLiteral("sudo"), QStringLiteral("exit 1")));
    QVERIFY(tools.add(QStringLiteral("apt-get"), QStringLiteral("exit 1")));
    QVERIFY(tools.add(QStringLiteral("cmake"), kFakeCmake));
    const QString build = tools.path() + QStringLiteral("/build-run");

    Run run = runScript(tools, QStringLiteral("run.sh"), { QStringLiteral("--probe") }, build);
    QVERIFY2(run.exitCode == 0, run.output.constData());
    QVERIFY2(run.output.contains("palvero started: --probe"), run.output.constData());
    QCOMPARE(tools.calls(QStringLiteral("apt-get")), QStringList());
    QCOMPARE(tools.calls(QStringLiteral("sudo")), QStringList());
    QStringList cmake = tools.calls(QStringLiteral("cmake"));
    QCOMPARE(cmake.size(), 2);
    QVERIFY2(
        cmake.at(0).startsWith(QStringLiteral("-S ") + kSource + QStringLiteral(" -B ") + build)
            && cmake.at(0).contains(QLatin1String("-DBUILD_TESTING=OFF")),
        qPrintable(cmake.at(0)));
    QVERIFY2(cmake.at(1).startsWith(QStringLiteral("--build ") + build)
            && cmake.at(1).endsWith(QLatin1String("--target palvero")),
        qPrintable(cmake.at(1)));

    tools.clearLog();
    run = runScript(tools, QStringLiteral("run.sh"), {}, build);
    QVERIFY2(run.exitCode == 0, run.output.constData());
    cmake = tools.calls(QStringLiteral("cmake"));
    QCOMPARE(cmake.size(), 1);
    QVERIFY2(cmake.at(0).startsWith(QStringLiteral("--build ") + build)
            && cmake.at(0).endsWith(QLatin1String("--target palvero")),
        qPrintable(cmake.at(0)));
    QCOMPARE(tools.calls(QStringLiteral("apt-get")), QStringList());
}

QTEST_GUILESS_MAIN(TestStartupScripts)
#include "tst_startup_scripts.moc"
