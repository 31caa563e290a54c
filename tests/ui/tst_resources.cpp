/*
 * Checks what the Qt resource system holds by opening documents and images through it. Most tests
 * come in pairs: a slot ending in _data fills a table, and QtTest runs its namesake once for each
 * row. The QML tests build a new engine per row, wait until loading has ended and only then judge
 * the component, so no row sees another's cached types. Images and plain existence checks use file
 * names that begin with a colon, while QML documents go through qrc URLs. The last test walks the
 * resource tree itself instead of a list.
 */
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QtTest>

// The screens are compiled into the program: documents are found by their
// resource path however the URL spells it, and nothing else is.
class TestResources : public QObject {
    Q_OBJECT
private slots:
    // The pairing goes by name alone: rename one of the two and the test runs without its rows.
    void rootDocumentIsFound_data();
    void rootDocumentIsFound();
    void otherUrlsFindNothing_data();
    void otherUrlsFindNothing();
    void everyScreenDocumentCompiles_data();
    void everyScreenDocumentCompiles();
    void imagesAreThere_data();
    void imagesAreThere();
    void nothingIsInASelectorFolder();
};

void TestResources::rootDocumentIsFound_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("one slash") << "qrc:/MainWindow.qml";
    QTest::newRow("three slashes") << "qrc:///MainWindow.qml";
    QTest::newRow("dot segment") << "qrc:/./MainWindow.qml";
    // Dot segments have to be resolved before the lookup: /kzqml/../MainWindow.qml becomes
    // /MainWindow.qml.
    QTest::newRow("down into kzqml and back") << "qrc:/kzqml/../MainWindow.qml";
    QTest::newRow("down into kzqml and back with a dot") << "qrc:///kzqml/./../MainWindow.qml";
    // %57 is the percent-encoded "W", so the decoded path is /MainWindow.qml again.
    QTest::newRow("encoded name") << "qrc:/Main%57indow.qml";
}

void TestResources::rootDocumentIsFound()
{
    QFETCH(QString, url);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(url));
    // While the component is loading it is neither ready nor in error, so the verdict has to wait.
    QTRY_VERIFY(!component.isLoading());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

void TestResources::otherUrlsFindNothing_data()
{
    QTest::addColumn<QString>("url");
    // The path is a registered one, but the file scheme looks on the disk; the row relies on no
    // such file lying in the root directory.
    QTest::newRow("file URL") << "file:///MainWindow.qml";
    QTest::newRow("unregistered path") << "qrc:/kzqml/NoSuchScreen.qml";
    // MainWindow.qml is registered at the root, so a lookup by bare file name would wrongly find
    // it here.
    QTest::newRow("root document under kzqml") << "qrc:/kzqml/MainWindow.qml";
}

void TestResources::otherUrlsFindNothing()
{
    QFETCH(QString, url);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(url));
    QTRY_VERIFY(!component.isLoading());
    QVERIFY(component.isError());
}

void TestResources::everyScreenDocumentCompiles_data()
{
    QTest::addColumn<QString>("path");
    const QStringList documents { "/MainWindow.qml", "/ToggleView.qml", "/DeviceScreen.qml",
        "/OperatorScreen.qml", "/OutputSetting.qml", "/OutputSettingEq.qml", "/OutputEqGraph.qml",
        "/OutputSettingDelay.qml", "/EqComboBox.qml", "/EqIcon.qml", "/kzqml/ConfirmScreen.qml",
        "/kzqml/CursorDown.qml", "/kzqml/CursorLeft.qml", "/kzqml/CursorRight.qml",
        "/kzqml/CursorUp.qml", "/kzqml/DbgButton.qml", "/kzqml/Hu.qml", "/kzqml/HuButton.qml",
        "/kzqml/HuDeviceManagement.qml", "/kzqml/HuExpandButton.qml", "/kzqml/HuLabelArea.qml",
        "/kzqml/ManualLoginScreen.qml", "/kzqml/MessageScreen.qml", "/kzqml/MeterOnOff.qml",
        "/kzqml/Ms.qml", "/kzqml/MsDbg.qml", "/kzqml/MsNoselect.qml", "/kzqml/Mu.qml",
        "/kzqml/MuButton.qml", "/kzqml/MuMode.qml", "/kzqml/PresetScrollBarItem.qml",
        "/kzqml/Q61TextInput.qml", "/kzqml/RWLogScreen.qml", "/kzqml/ScrollBarHorizontal.qml",
        "/kzqml/TextInputScreen.qml", "/kzqml/UdpDevice.qml", "/kzqml/UdpListView.qml",
        "/kzqml/Waku.qml", "/kzqml/WakuTF.qml", "/kzqml/WorkingScreen.qml" };
    for (const QString &d : documents)
        QTest::newRow(qPrintable(d)) << d;
}

void TestResources::everyScreenDocumentCompiles()
{
    QFETCH(QString, path);
    // Tells a document that is not registered from one that does not compile. The file name
    // ":/kzqml/Hu.qml" and the URL "qrc:/kzqml/Hu.qml" mean the same resource.
    QVERIFY(QFile::exists(QLatin1Char(':') + path));
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:") + path));
    QTRY_VERIFY(!component.isLoading());
    // The component is compiled but not created, so the objects a screen expects in its context
    // are not needed here.
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

void TestResources::imagesAreThere_data()
{
    QTest::addColumn<QString>("path");
    const QStringList images { "/Resource/up.svg", "/kzqml/kzres/device_on.svg",
        "/kzqml/kzres/device_off.svg", "/kzqml/kzres/device_select.svg",
        "/kzqml/kzres/device_on_long.svg", "/kzqml/kzres/device_off_long.svg",
        "/kzqml/kzres/device_select_long.svg", "/kzqml/kzres/device_tab_open.svg",
        "/kzqml/kzres/device_tab_close.svg", "/kzqml/kzres/SpeechBalloonPLV.svg",
        "/kzqml/kzres/manual_mark.svg", "/kzqml/kzres/s_up.svg", "/kzqml/kzres/s_down.svg",
        "/kzqml/kzres/s_left.svg", "/kzqml/kzres/s_right.svg" };
    for (const QString &i : images)
        QTest::newRow(qPrintable(i)) << i;
}

void TestResources::imagesAreThere()
{
    QFETCH(QString, path);
    // Decoding an SVG needs Qt's image format plugin for it, so a null image can mean a missing
    // plugin as well as a missing resource.
    QImage image(QLatin1Char(':') + path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(image.width() > 0 && image.height() > 0);
}

// The application's engine runs without a file selector, so a document or
// image in a "+" folder would never be chosen.
void TestResources::nothingIsInASelectorFolder()
{
    QStringList selected;
    int files = 0;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Qt's own modules choose their shader files themselves.
        if (path.startsWith(QLatin1String(":/qt-project.org/")))
            continue;
        ++files;
        if (path.contains(QLatin1String("/+")))
            selected.append(path);
    }
    // Keeps the test from passing on an empty walk, where nothing would be selected either. The
    // two lists above already name 55 files.
    QVERIFY(files > 40);
    QVERIFY2(selected.isEmpty(), qPrintable(selected.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
