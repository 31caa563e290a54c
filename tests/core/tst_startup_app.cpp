#include "tst_startup_tools.h"

#include <QProcess>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// Starts the real application on the suite's X server (a real one, not the
// offscreen platform), finds its "PALVERO" window, looks at what it shows,
// closes it the way a window manager does and expects a clean exit.
namespace {

template<typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *p)
{
    return std::unique_ptr<T, decltype(&std::free)>(p, &std::free);
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto reply = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray windowName(xcb_connection_t *c, xcb_window_t w)
{
    auto reply = owned(xcb_get_property_reply(c,
        xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
}

xcb_window_t findWindow(xcb_connection_t *c, xcb_window_t parent, const QByteArray &name)
{
    auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (windowName(c, children[i]) == name)
            return children[i];
        const xcb_window_t inner = findWindow(c, children[i], name);
        if (inner != XCB_WINDOW_NONE)
            return inner;
    }
    return XCB_WINDOW_NONE;
}

// The colour of one screen pixel as 0xRRGGBB.
quint32 pixel(xcb_connection_t *c, xcb_window_t root, int x, int y)
{
    auto image = owned(xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(x),
            static_cast<int16_t>(y), 1, 1, ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 3)
        return 0xFFFFFFFFu;
    const uint8_t *d = xcb_get_image_data(image.get());
    return (quint32(d[2]) << 16) | (quint32(d[1]) << 8) | d[0];
}

} // namespace

class TestStartupApp : public QObject {
    Q_OBJECT
private slots:
    void showsWindowAndExitsWhenClosed_data();
    void showsWindowAndExitsWhenClosed();
    void cleanupTestCase();

private:
    xcb_connection_t *m_connection = nullptr;
    int m_screenNumber = 0;
};

void TestStartupApp::cleanupTestCase()
{
    if (m_connection)
        xcb_disconnect(m_connection);
    m_connection = nullptr;
}

// Started directly, and through the README's run command in this suite's
// build folder (where everything is installed and built already, so the
// command installs nothing and its build has nothing to do). Debug lines
// reach the terminal only when the logging rules ask for them; every line
// is tagged with its type to tell them apart.
void TestStartupApp::showsWindowAndExitsWhenClosed_data()
{
    QTest::addColumn<bool>("throughRunCommand");
    QTest::addColumn<QString>("rules"); // null: QT_LOGGING_RULES unset

    QTest::newRow("application, default rules") << false << QString();
    QTest::newRow("application, debug lines on") << false << QStringLiteral("palvero.*.debug=true");
    QTest::newRow("run command, default rules") << true << QString();
}

void TestStartupApp::showsWindowAndExitsWhenClosed()
{
    QFETCH(bool, throughRunCommand);
    QFETCH(QString, rules);

    const QByteArray display = qgetenv("PALVERO_TEST_DISPLAY");
    QVERIFY2(!display.isEmpty(), "no X server: run the suite with scripts/test.sh");

    // One connection for all rows: an X server resets when its last client
    // leaves, and refuses connections meanwhile.
    if (!m_connection) {
        m_connection = xcb_connect(display.constData(), &m_screenNumber);
        QVERIFY2(m_connection && !xcb_connection_has_error(m_connection), display.constData());
    }
    xcb_connection_t *c = m_connection;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < m_screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_QUICK_BACKEND")); // as a user runs it
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isNull())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    env.insert(
        QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type}|%{category}: %{message}"));
    FakeTools tools;
    if (throughRunCommand) {
        // The package tools must not be called; cmake is logged.
        QVERIFY(tools.isValid());
        QVERIFY(tools.add(QStringLiteral("apt-get"), QStringLiteral("exit 1")));
        QVERIFY(tools.add(QStringLiteral("sudo"), QStringLiteral("exit 1")));
        QVERIFY(tools.passThrough(QStringLiteral("cmake")));
        env = tools.environment(env);
        env.insert(QStringLiteral("PALVERO_BUILD_DIR"), QStringLiteral(PALVERO_BUILD_DIR));
    }
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    if (throughRunCommand)
        app.start(QStringLiteral("bash"),
            QStringList { QStringLiteral(PALVERO_SOURCE_DIR "/scripts/run.sh") });
    else
        app.start(QStringLiteral(PALVERO_APP_PATH), QStringList());
    QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));
    auto stop = qScopeGuard([&app]() {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    });

    // The run command checks its packages and its build first.
    const int windowTimeoutMs = throughRunCommand ? 60000 : 20000;
    xcb_window_t window = XCB_WINDOW_NONE;
    QTRY_VERIFY_WITH_TIMEOUT((window = findWindow(c, root, "PALVERO")) != XCB_WINDOW_NONE
            || app.state() == QProcess::NotRunning,
        windowTimeoutMs);
    QByteArray output = app.readAll();
    QVERIFY2(window != XCB_WINDOW_NONE, output.constData());

    auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    QVERIFY(geometry);
    QCOMPARE(int(geometry->width), 1024);
    QCOMPARE(int(geometry->height), 748);
    auto origin = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    QVERIFY(origin);
    // The name can be set a moment before the window is mapped.
    const auto mapState = [c, window]() {
        auto attributes = owned(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        return attributes ? int(attributes->map_state) : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(mapState(), int(XCB_MAP_STATE_VIEWABLE), 10000);

    // The X server's root is white (-wr), so black inside the window is the
    // window's own paint.
    const int x0 = origin->dst_x, y0 = origin->dst_y;
    QTRY_COMPARE_WITH_TIMEOUT(pixel(c, root, x0 + 512, y0 + 374), 0x000000u, 10000);
    QCOMPARE(pixel(c, root, x0 + 2, y0 + 2), 0x000000u);
    QCOMPARE(pixel(c, root, x0 + 1021, y0 + 745), 0x000000u);
    if (x0 + 1030 < it.data->width_in_pixels)
        QCOMPARE(pixel(c, root, x0 + 1030, y0 + 10), 0xFFFFFFu);

    // Close it as a window manager would.
    xcb_client_message_event_t close {};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = atom(c, "WM_PROTOCOLS");
    close.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
    xcb_flush(c);

    QVERIFY2(app.waitForFinished(10000), "the application did not exit when its window closed");
    // The screens go before the objects they read: closing prints no error
    // (and with the default rules nothing at all).
    const QByteArray closing = app.readAll();
    output += closing;
    const QList<QByteArray> closingLines = closing.split('\n');
    const auto loudClosingLines
        = std::count_if(closingLines.cbegin(), closingLines.cend(), [&rules](const QByteArray &l) {
              return !l.isEmpty() && (rules.isNull() || !l.startsWith("debug|"));
          });
    QVERIFY2(loudClosingLines == 0, closing.constData());
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(app.exitCode() == 0, output.constData());

    const QList<QByteArray> lines = output.split('\n');
    const auto debugLines = std::count_if(
        lines.cbegin(), lines.cend(), [](const QByteArray &l) { return l.startsWith("debug|"); });
    if (rules.isNull()) {
        QVERIFY2(debugLines == 0, output.constData());
    } else {
        QVERIFY2(debugLines > 0, output.constData());
        // Start-up met the main window and started discovery exactly once
        // (each start writes its steps; the timer starts last).
        QVERIFY2(output.count("udpStartStop true timer start") == 1, output.constData());
    }
    if (throughRunCommand) {
        QCOMPARE(tools.calls(QStringLiteral("apt-get")), QStringList());
        QCOMPARE(tools.calls(QStringLiteral("sudo")), QStringList());
        // The suite's folder is configured already: only the application
        // target is built, with nothing left to do.
        const QStringList cmake = tools.calls(QStringLiteral("cmake"));
        QCOMPARE(cmake.size(), 1);
        QVERIFY2(cmake.first().startsWith(QStringLiteral("--build " PALVERO_BUILD_DIR))
                && cmake.first().endsWith(QLatin1String("--target palvero")),
            qPrintable(cmake.first()));
    }
}

QTEST_GUILESS_MAIN(TestStartupApp)
#include "tst_startup_app.moc"
