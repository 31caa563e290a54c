/*
 * Steers a QML window from C++ using only object names, properties and invokable methods, so the
 * names in the QML documents are part of its contract. The calls build on each other: load the
 * window, construct the walker on it, add the demo units, then walk the browser, or log in to a
 * unit and walk its pages. The walker keeps nothing but the window pointer and looks objects up
 * again in each method. Waiting is done by polling a property while events run, because loaders,
 * popups and logins finish later than the call that starts them.
 */
#pragma once

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>

// Drives the real main window through every screen a user can reach with the
// demo units: the browser and its dialogs, then for each model every page,
// detail panel and tab. At each screen it hands the screen's name to a
// visitor (which takes a picture or checks the layout).
class ScreenWalk {
public:
    using Visit = std::function<void(const QString &screen)>;

    // The address is the key that login() compares with an entry's m_ipaddr; the name plays no
    // part in the walk.
    struct Model {
        const char *name;
        const char *ipaddr;
    };
    // One demo unit of each model.
    static QVector<Model> models()
    {
        return { { "KZ-7P", "127.0.0.1" }, { "KX-7P", "127.0.0.3" }, { "KZ-3P", "127.0.0.5" },
            { "VB-7P", "127.0.0.7" } };
    }

    // Loads the root document as start-up does and waits for its window;
    // none when it does not come up.
    static QQuickWindow *showMainWindow(QQmlApplicationEngine &engine)
    {
        engine.load(QUrl(QStringLiteral("qrc:/MainWindow.qml")));
        // The engine keeps the root objects of every load, so a failed load gives 0 here and a
        // second load on the same engine gives 2; both are refused.
        if (engine.rootObjects().size() != 1)
            return nullptr;
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        // The engine still owns the window, so the pointer is good only as long as the engine
        // lives.
        return window;
    }

    // The window is borrowed, and should be exposed already, since click() sends it mouse events.
    explicit ScreenWalk(QQuickWindow *window)
        : m_window(window)
    {
    }

    // Looks through the item tree and the object tree alike: items of the
    // window are not all object children of it.
    static QObject *findNamed(QObject *from, const QString &name)
    {
        // Depth first, the object itself before its children, so with duplicate names the first
        // one met wins. Hidden items are found too.
        if (!from)
            return nullptr;
        if (from->objectName() == name)
            return from;
        // A copy, so that the visual children can be appended. The contains() test keeps a child
        // that is in both lists from being searched twice from here.
        QList<QObject *> next = from->children();
        if (auto *item = qobject_cast<QQuickItem *>(from))
            for (QQuickItem *child : item->childItems())
                if (!next.contains(child))
                    next.append(child);
        for (QObject *child : next)
            if (QObject *found = findNamed(child, name))
                return found;
        return nullptr;
    }

    // The first item under `from` that declares the property `name`.
    static QObject *findWithProperty(QObject *from, const char *name)
    {
        // Follows visual children only. A null or a plain object that is not an item ends the
        // search with null.
        auto *item = qobject_cast<QQuickItem *>(from);
        if (!item)
            return nullptr;
        // The index covers inherited properties as well as those declared in QML, so "contentY"
        // finds any kind of Flickable. Properties added at run time with setProperty() do not
        // count.
        if (item->metaObject()->indexOfProperty(name) >= 0)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QObject *found = findWithProperty(child, name))
                return found;
        return nullptr;
    }

    // Null when nothing below the content item bears the name.
    QObject *find(const char *objectName) const
    {
        return findNamed(m_window->contentItem(), QLatin1String(objectName));
    }
    // Functions written in QML take and return QVariant, hence the argument types here. A null
    // target gives an invalid variant, which entries() turns into an empty list.
    QVariant call(QObject *target, const char *method, const QVariant &arg = QVariant()) const
    {
        QVariant result;
        if (!target)
            return result;
        // Validity, not truth, decides whether an argument is passed: openPanel with 0 gets its 0,
        // while entries, given nothing, is called without arguments.
        if (arg.isValid())
            QMetaObject::invokeMethod(
                target, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg));
        else
            QMetaObject::invokeMethod(target, method, Q_RETURN_ARG(QVariant, result));
        return result;
    }
    QObject *root() const { return m_window; }
    void click(QQuickItem *item) const
    {
        // Scene coordinates are the window's own, which mouseClick() expects. An unscaled 80 x 40
        // item at 100,50 in the scene is clicked at 140,70.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    QVariantList entries() const { return call(find("udpListView"), "entries").toList(); }
    // True once no entry is initializing or closing and the list is complete.
    bool entriesIdle() const
    {
        const QVariantList all = entries();
        for (const QVariant &v : all) {
            QObject *e = v.value<QObject *>();
            if (!e || e->property("m_f_tcpinitializing").toBool()
                || e->property("m_f_tcpclosing").toBool())
                return false;
        }
        // The count matters as much as the flags: an empty or half-filled list passes the loop
        // above without a complaint.
        return all.size() == 7;
    }

    // The browser's menu adds the demo units.
    bool addDemoUnits() const
    {
        auto *menu = qobject_cast<QQuickItem *>(find("huMenuButton"));
        if (!menu)
            return false;
        click(menu);
        QObject *popup = find("hu")->property("m_menu").value<QObject *>();
        // "opened" turns true only when the popup has finished opening; a click sent sooner could
        // miss the item.
        if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }))
            return false;
        QQuickItem *content = popup->property("contentItem").value<QQuickItem *>();
        auto *demo = qobject_cast<QQuickItem *>(findNamed(content, QStringLiteral("huMenuItem2")));
        if (!demo)
            return false;
        click(demo);
        // The click only starts the work, so up to a minute is allowed for all entries to appear
        // and settle.
        return QTest::qWaitFor([&] { return entriesIdle(); }, 60000);
    }

    bool login(const QString &ipaddr) const
    {
        QObject *list = find("udpListView");
        for (const QVariant &v : entries()) {
            QObject *e = v.value<QObject *>();
            // An address that no entry has clicks nothing; the wait below then normally runs its
            // full minute and returns false.
            if (e->property("m_ipaddr").toString() == ipaddr)
                QMetaObject::invokeMethod(list, "entryClicked", Q_ARG(QVariant, v));
        }
        QObject *busy = find("workinkScreenLoader");
        return QTest::qWaitFor(
            [&] {
                // The selection alone is not enough, as the login may still be running behind the
                // busy overlay. "mu" is looked up last, and only once the first two conditions
                // hold.
                return list->property("m_selectedIpaddr").toString() == ipaddr
                    && !busy->property("active").toBool()
                    && find("mu")->property("visible").toBool();
            },
            60000);
    }

    // The browser with the demo units and the dialogs it opens.
    void walkBrowser(const Visit &visit) const
    {
        visit(QStringLiteral("browser"));
        // Dialogs are opened through their loaders rather than by clicks, and each is closed
        // before the next so that a visit sees one at a time.
        setActive("deviceManagerLoader", true);
        visit(QStringLiteral("auto-login password"));
        setActive("deviceManagerLoader", false);
        QObject *login = find("manualLoginScreenLoader");
        // Set while the loader is still inactive, so the text is in place when the dialog is
        // created. The dialogs below follow the same order.
        login->setProperty("m_text", QStringLiteral("KZ-7P(Demo mode) 127.0.0.1"));
        setActive("manualLoginScreenLoader", true);
        visit(QStringLiteral("administrator password"));
        setActive("manualLoginScreenLoader", false);
        QObject *textInput = find("textInputScreenLoader");
        textInput->setProperty("m_text", QStringLiteral("LOGIN WITH IP ADDRESS"));
        textInput->setProperty("m_data", QStringLiteral("192.168.100.200"));
        setActive("textInputScreenLoader", true);
        visit(QStringLiteral("ip address entry"));
        setActive("textInputScreenLoader", false);
        QObject *message = find("messageScreenLoader");
        message->setProperty("m_text", QStringLiteral("ANOTHER USER ALREADY CONNECTED"));
        setActive("messageScreenLoader", true);
        visit(QStringLiteral("message"));
        setActive("messageScreenLoader", false);
        QObject *confirm = find("confirmScreenLoader");
        confirm->setProperty("m_text", QStringLiteral("Delete the preset?"));
        setActive("confirmScreenLoader", true);
        visit(QStringLiteral("confirmation"));
        setActive("confirmScreenLoader", false);
    }

    // Every page, panel and tab of the unit logged in.
    void walkUnit(const Visit &given) const
    {
        // A page that reads from the unit shows the busy overlay meanwhile.
        const Visit visit = [&](const QString &screen) {
            QObject *busy = find("workinkScreenLoader");
            // A page still busy after 20 seconds is visited all the same, with a warning, so one
            // slow page does not end the walk.
            if (!QTest::qWaitFor([&] { return !busy->property("active").toBool(); }, 20000))
                qWarning() << screen << "still busy";
            given(screen);
        };
        QObject *win = m_window;
        QObject *mu = find("mu");
        QObject *ms = find("ms");
        find("huExpandButton")->setProperty("m_expand", false);
        const bool vb7p = win->property("g_f_vb7p").toBool();
        win->setProperty("g_f_debugmode", true);
        const QStringList tabs { "PRESET", "INPUT", "MIXER", "ROUTING", "OUTPUT", "SETTINGS",
            "VELDRA", "DBG" };
        for (const QString &tab : tabs) {
            // DBG is tried first, so it is visited without looking up a tab for it. Any other tab
            // is skipped when its m_hyouji is false, for example "tab_MIXER" for MIXER.
            if (tab != QLatin1String("DBG")
                && !findNamed(mu, QStringLiteral("tab_") + tab)->property("m_hyouji").toBool())
                continue;
            call(mu, "changeTab", tab);
            QObject *slot = ms->property("msloader").value<QObject *>();
            // Status 1 is Loader.Ready. The page is read only after this wait, because a loader
            // has no item before then.
            if (!QTest::qWaitFor([&] { return slot->property("status").toInt() == 1; }))
                qWarning() << "page of" << tab << "not loaded";
            QObject *page = slot->property("item").value<QObject *>();
            QTest::qWait(50);
            visit(tab);
            if (tab == QLatin1String("INPUT") && !vb7p) {
                call(page, "openPanel", 0);
                QObject *panel = page->property("m_panel").value<QObject *>();
                QObject *item = panel->property("item").value<QObject *>();
                visit(QStringLiteral("INPUT panel COMPRESSOR"));
                // The property sits somewhere inside the panel, so its holder is searched for; the
                // OUTPUT panel has tab_isEq on its root item and needs no search.
                QObject *tabsItem = findWithProperty(item, "tab_isComp");
                tabsItem->setProperty("tab_isComp", false);
                visit(QStringLiteral("INPUT panel EQUALIZER"));
                page->setProperty("active", false);
            } else if (tab == QLatin1String("OUTPUT") && !vb7p) {
                call(page, "openSetting", 0);
                QObject *panel = findNamed(page, QStringLiteral("outputSettingLoader"));
                QObject *item = panel->property("item").value<QObject *>();
                visit(QStringLiteral("OUTPUT panel EQUALIZER"));
                item->setProperty("tab_isEq", false);
                visit(QStringLiteral("OUTPUT panel DELAY"));
                page->setProperty("active", false);
            } else if (tab == QLatin1String("MIXER")) {
                setActive("mixSettingLoader", true);
                visit(QStringLiteral("MIXER panel"));
                setActive("mixSettingLoader", false);
            } else if (tab == QLatin1String("SETTINGS")) {
                if (win->property("g_f_hasGpi").toBool()) {
                    call(page, "openGpi");
                    visit(QStringLiteral("GPI"));
                    setActive("gpiScreenLoader", false);
                }
                call(page, "openExportedFiles");
                visit(QStringLiteral("exported files"));
                setActive("exportedFilesScreenLoader", false);
            } else if (tab == QLatin1String("DBG")) {
                // Its last rows lie below the fold.
                QObject *flick = findWithProperty(page, "contentY");
                // Puts the end of the content at the bottom of the view: a content height of 900
                // in a view of 600 gives 300.
                flick->setProperty("contentY",
                    flick->property("contentHeight").toReal() - flick->property("height").toReal());
                visit(QStringLiteral("DBG scrolled down"));
                setActive("rwlogScreenLoader", true);
                visit(QStringLiteral("log viewer"));
                setActive("rwlogScreenLoader", false);
            }
        }
        // The window outlives this walk, so the next unit starts with the flag off again.
        win->setProperty("g_f_debugmode", false);
    }

private:
    // Switching on waits for the loader to be ready, and a timeout only warns; switching off
    // returns at once. The name must belong to an existing object.
    void setActive(const char *loader, bool on) const
    {
        QObject *l = find(loader);
        l->setProperty("active", on);
        if (on)
            if (!QTest::qWaitFor([&] { return l->property("status").toInt() == 1; }))
                qWarning() << loader << "not loaded";
    }

    // Not owned; the walker must not be used after the engine that made the window is gone.
    QQuickWindow *m_window;
};
