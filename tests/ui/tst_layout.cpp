#include "ui/appobjects.h"
#include "ui/screenwalk.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// Every screen a user reaches with the demo units of each model, checked for
// text that cannot be read: two texts whose letters overlap, a text that does
// not elide but is wider than its box or spills out of the component that
// declares it (or out of a clipping parent), and a text lying under a control
// drawn above it. Letters are judged by their painted outline, not by the
// line box, which is taller than the letters.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void browserAndDialogs();
    void everyScreenOfEveryModel_data();
    void everyScreenOfEveryModel();
    void detectsOverlapClipAndCover_data();
    void detectsOverlapClipAndCover();

private:
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<AppObjects> app;
    QQuickWindow *window = nullptr;
    std::unique_ptr<ScreenWalk> walk;
};

namespace {

// Texts drawn as the design wants them although they break the rules above.
struct Exception {
    const char *objectName;
    const char *reason;
};
const Exception kExceptions[] = {
    { "demoMark",
        "the demo mark is a faint watermark over the top bar; it takes no clicks and is meant to "
        "lie over whatever is there" },
    { "eqScaleCaption",
        "the input equaliser's scale captions stand in the panel's free margin left of the "
        "graph, outside the tab that draws the graph" },
};

// Plates drawn over the controls of a channel on purpose.
const Exception kCovers[] = {
    { "aesCover", "an AES/EBU input strip has none of the analog controls; the plate hides them" },
    { "vbCover", "a VB-7P output strip has no equaliser, delay or limiter; the plate hides them" },
};

template<size_t N>
bool listed(const QQuickItem *item, const Exception (&list)[N])
{
    for (const Exception &e : list)
        if (item->objectName() == QLatin1String(e.objectName))
            return true;
    return false;
}

constexpr qreal kTolerance = 0.75;

struct Node {
    QQuickItem *item;
    int order;
    qreal opacity;
    QRectF clip; // scene rectangle the item is clipped to
    QRectF viewport; // the nearest scrolling area's view, or null
};

// Items in the order the scene graph paints them: per parent, children by
// their z (stable), those below zero before the parent itself.
void collect(
    QQuickItem *item, qreal opacity, const QRectF &clip, const QRectF &viewport, QVector<Node> &out)
{
    if (!item->isVisible())
        return;
    opacity *= item->opacity();
    if (opacity < 0.01)
        return;
    const QRectF own = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QRectF childClip = item->clip() ? clip.intersected(own) : clip;
    QRectF childView = viewport;
    if (item->inherits("QQuickFlickable"))
        childView = own;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
        [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    bool self = false;
    for (QQuickItem *child : children) {
        if (!self && child->z() >= 0) {
            out.append({ item, out.size(), opacity, clip, viewport });
            self = true;
        }
        collect(child, opacity, childClip, childView, out);
    }
    if (!self)
        out.append({ item, out.size(), opacity, clip, viewport });
}

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput");
}

QString shownText(const QQuickItem *item)
{
    if (item->inherits("QQuickTextInput"))
        return item->property("displayText").toString();
    return item->property("text").toString();
}

// The rectangle the letters of a text are painted in, in scene coordinates.
QRectF letters(const QQuickItem *item)
{
    const QString text = shownText(item);
    const QFont font = item->property("font").value<QFont>();
    const QFontMetricsF fm(font);
    const qreal contentWidth = item->property("contentWidth").toReal();
    const qreal contentHeight = item->property("contentHeight").toReal();
    const bool input = item->inherits("QQuickTextInput");
    const bool fitted = !input && item->property("fontSizeMode").toInt() != 0;
    const int lines = input ? 1 : std::max(1, item->property("lineCount").toInt());
    const bool elided = !input && item->property("truncated").toBool();
    const int align = item->property("effectiveHorizontalAlignment").toInt();
    const qreal width = item->width();
    const qreal shown = input || elided ? std::min(contentWidth, width) : contentWidth;
    qreal left = 0;
    if (align & Qt::AlignHCenter)
        left = (width - shown) / 2;
    else if (align & Qt::AlignRight)
        left = width - shown;
    if (input && contentWidth > width)
        left = 0;
    QRectF r;
    if (fitted) {
        // The engine picks the size; judge by the laid-out box.
        r = QRectF(left, (item->height() - contentHeight) / 2, shown, contentHeight);
    } else {
        const QStringList parts = text.split(QLatin1Char('\n'));
        const QRectF first = fm.tightBoundingRect(lines == 1 ? text : parts.first());
        const QRectF last = fm.tightBoundingRect(lines == 1 ? text : parts.last());
        const qreal base = item->baselineOffset();
        const qreal step = lines > 1 ? contentHeight / lines : 0;
        qreal x0 = left, x1 = left + shown;
        if (lines == 1 && !elided && !input) {
            x0 = left + first.left();
            x1 = left + first.right();
        }
        const qreal top = base + (lines == 1 ? first.top() : -fm.capHeight());
        const qreal bottom
            = base + step * (lines - 1) + (lines == 1 ? first.bottom() : last.bottom());
        r = QRectF(QPointF(x0, top), QPointF(x1, bottom));
    }
    return item->mapRectToScene(r);
}

bool meets(const QRectF &a, const QRectF &b)
{
    const QRectF i = a.intersected(b);
    return i.width() > kTolerance && i.height() > kTolerance;
}

bool inside(const QRectF &inner, const QRectF &outer)
{
    return inner.left() >= outer.left() - kTolerance && inner.right() <= outer.right() + kTolerance
        && inner.top() >= outer.top() - kTolerance && inner.bottom() <= outer.bottom() + kTolerance;
}

QString fileOf(const QObject *o)
{
    QQmlContext *c = qmlContext(o);
    return c ? c->baseUrl().fileName() : QString();
}

QString describe(const QQuickItem *item)
{
    QString name = item->objectName();
    QString what = isText(item) ? QStringLiteral("\"%1\"").arg(shownText(item).left(40))
                                : QString::fromLatin1(item->metaObject()->className());
    if (!name.isEmpty())
        what = name + QLatin1Char(' ') + what;
    return what + QStringLiteral(" (") + fileOf(item) + QLatin1Char(')');
}

// The root item of the document that declares the item.
QQuickItem *declaringRoot(QQuickItem *item)
{
    QQmlContext *c = qmlContext(item);
    if (!c)
        return nullptr;
    // A delegate's context lies within its document's.
    while (c->parentContext() && c->parentContext()->baseUrl() == c->baseUrl()
        && c->parentContext()->contextObject())
        c = c->parentContext();
    auto *root = qobject_cast<QQuickItem *>(c->contextObject());
    if (root == item) {
        // The text is itself a component's root: the one declaring it is
        // the document it is used in.
        QQuickItem *p = item->parentItem();
        return p ? declaringRoot(p) : nullptr;
    }
    return root;
}

// Whether the item paints something over its area.
bool paints(const QQuickItem *item, qreal opacity, qreal minAlpha = 0.9)
{
    if (opacity < 0.05)
        return false;
    if (item->inherits("QQuickRectangle")) {
        // A translucent plate dims what lies below it rather than hiding it.
        const QColor c = item->property("color").value<QColor>();
        return c.alphaF() * opacity > minAlpha;
    }
    if (item->inherits("QQuickImage"))
        return item->property("status").toInt() == 1;
    return item->inherits("QQuickCanvasItem") || item->inherits("QQuickPaintedItem")
        || item->inherits("QQuickShape");
}

bool covers(const QQuickItem *item, const QRectF &rect, const QRectF &area)
{
    return rect.contains(area.adjusted(1, 1, -1, -1))
        && (item->inherits("QQuickRectangle") || item->inherits("QQuickImage"));
}

bool isAncestor(const QQuickItem *a, const QQuickItem *of)
{
    for (const QQuickItem *p = of->parentItem(); p; p = p->parentItem())
        if (p == a)
            return true;
    return false;
}

// The faults of the screen below `top`, one line each.
QStringList check(QQuickItem *top, const QRectF &area)
{
    QVector<Node> nodes;
    collect(top, 1.0, area, QRectF(), nodes);
    // Only what lies above the last item covering the whole window is seen.
    int from = 0;
    for (const Node &n : nodes) {
        const QRectF r = n.item->mapRectToScene(QRectF(0, 0, n.item->width(), n.item->height()));
        if (n.item != top && covers(n.item, r, area) && paints(n.item, n.opacity, 0.05))
            from = n.order;
    }
    struct Shown {
        const Node *node;
        QRectF rect;
    };
    QVector<Shown> texts;
    QStringList faults;
    for (int i = from; i < nodes.size(); ++i) {
        const Node &n = nodes[i];
        QQuickItem *item = n.item;
        if (!isText(item) || listed(item, kExceptions) || shownText(item).trimmed().isEmpty())
            continue;
        QRectF r = letters(item);
        if (r.isEmpty() || !meets(r, n.clip))
            continue;
        // In a scrolling area only the part in view counts; the scroll bar
        // shows the rest.
        const bool scrolled = !n.viewport.isNull();
        if (scrolled)
            r = r.intersected(n.viewport);
        texts.append({ &n, r });
        if (!scrolled && !inside(r, n.clip))
            faults << QStringLiteral("clipped: %1 at %2,%3 %4x%5")
                          .arg(describe(item))
                          .arg(r.x(), 0, 'f', 0)
                          .arg(r.y(), 0, 'f', 0)
                          .arg(r.width(), 0, 'f', 0)
                          .arg(r.height(), 0, 'f', 0);
        if (item->inherits("QQuickText") && item->property("elide").toInt() == Qt::ElideNone
            && item->property("wrapMode").toInt() == 0
            && item->property("contentWidth").toReal() > item->width() + kTolerance)
            faults << QStringLiteral("wider than its box: %1 (%2 > %3)")
                          .arg(describe(item))
                          .arg(item->property("contentWidth").toReal(), 0, 'f', 1)
                          .arg(item->width(), 0, 'f', 1);
        // Past the side of its component a text runs into the neighbour;
        // captions above or below a control are the owner's spacing, and
        // the overlap rules judge them.
        QQuickItem *root = declaringRoot(item);
        if (root && root->width() > 0 && root->height() > 0 && root != top) {
            const QRectF rr = root->mapRectToScene(QRectF(0, 0, root->width(), root->height()));
            if (r.left() < rr.left() - kTolerance || r.right() > rr.right() + kTolerance)
                faults
                    << QStringLiteral("spills out of %1: %2").arg(describe(root), describe(item));
        }
        // Controls painted later that cover the letters.
        for (int j = i + 1; j < nodes.size(); ++j) {
            const Node &m = nodes[j];
            if (isText(m.item) || !paints(m.item, m.opacity) || isAncestor(m.item, item)
                || listed(m.item, kCovers))
                continue;
            const QRectF mr
                = m.item->mapRectToScene(QRectF(0, 0, m.item->width(), m.item->height()))
                      .intersected(m.clip);
            if (meets(r, mr)) {
                faults << QStringLiteral("under %1: %2").arg(describe(m.item), describe(item));
                break;
            }
        }
    }
    for (int a = 0; a < texts.size(); ++a)
        for (int b = a + 1; b < texts.size(); ++b)
            if (meets(texts[a].rect, texts[b].rect))
                faults << QStringLiteral("overlap: %1 and %2")
                              .arg(describe(texts[a].node->item), describe(texts[b].node->item));
    return faults;
}

void verifyScreen(QQuickWindow *window, const QString &screen, QStringList &all)
{
    QCoreApplication::processEvents();
    QQuickItem *content = qobject_cast<QQuickItem *>(
        ScreenWalk::findNamed(window->contentItem(), QStringLiteral("contentArea")));
    const QRectF area = content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
    const QStringList faults = check(window->contentItem(), area);
    for (const QString &f : faults)
        all << screen + QStringLiteral(": ") + f;
}

// Each fault on a line of its own (a failure message is cut short).
QString summary(const QStringList &faults)
{
    for (const QString &f : faults)
        qWarning("%s", qPrintable(f));
    return QStringLiteral("%1 faults, listed above").arg(faults.size());
}

} // namespace

void TestLayout::initTestCase()
{
    // As the application: the screens are drawn for this font.
    QGuiApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
    QCOMPARE(QFontInfo(QGuiApplication::font()).family(), QStringLiteral("Liberation Sans"));
    engine = std::make_unique<QQmlApplicationEngine>();
    app = std::make_unique<AppObjects>(engine->rootContext());
    window = ScreenWalk::showMainWindow(*engine);
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(1024, 748));
    walk = std::make_unique<ScreenWalk>(window);
    QVERIFY(walk->addDemoUnits());
}

void TestLayout::cleanupTestCase()
{
    walk.reset();
    engine.reset();
    app.reset();
}

void TestLayout::browserAndDialogs()
{
    QStringList faults;
    walk->walkBrowser([&](const QString &screen) { verifyScreen(window, screen, faults); });
    QVERIFY2(faults.isEmpty(), qPrintable(summary(faults)));
}

void TestLayout::everyScreenOfEveryModel_data()
{
    QTest::addColumn<QString>("ipaddr");
    QTest::addColumn<QSize>("size");
    // The design size, and a larger window that scales every screen.
    for (const ScreenWalk::Model &m : ScreenWalk::models())
        QTest::newRow(m.name) << QString::fromLatin1(m.ipaddr) << QSize(1024, 748);
    QTest::newRow("KZ-3P at 1280 x 900") << QStringLiteral("127.0.0.5") << QSize(1280, 900);
}

void TestLayout::everyScreenOfEveryModel()
{
    QFETCH(QString, ipaddr);
    QFETCH(QSize, size);
    window->resize(size);
    QTRY_COMPARE(window->property("ptSize").toReal(), size.height() / 748.0);
    QVERIFY(walk->login(ipaddr));
    QStringList faults;
    QStringList screens;
    walk->walkUnit([&](const QString &screen) {
        screens << screen;
        verifyScreen(window, screen, faults);
    });
    QVERIFY(screens.size() >= 4);
    QVERIFY2(faults.isEmpty(), qPrintable(summary(faults)));
}

// The check itself, on small scenes with one fault each.
void TestLayout::detectsOverlapClipAndCover_data()
{
    QTest::addColumn<QByteArray>("scene");
    QTest::addColumn<QString>("fault");
    const QByteArray head = "import QtQuick 2.11\nRectangle { width: 400; height: 200; color: "
                            "\"black\"\n";
    QTest::newRow("clean") << head
            + "Text { x: 10; y: 10; text: \"GAIN\"; font.pixelSize: 20 }\n"
              "Text { x: 10; y: 40; text: \"FREQ\"; font.pixelSize: 20 } }"
                           << QString();
    // Line boxes of 20 px letters touch at y 32, the letters do not.
    QTest::newRow("touching line boxes") << head
            + "Text { x: 10; y: 10; text: \"ace\"; font.pixelSize: 20 }\n"
              "Text { x: 10; y: 33; text: \"ace\"; font.pixelSize: 20 } }"
                                         << QString();
    QTest::newRow("overlap") << head
            + "Text { x: 10; y: 10; text: \"ADMINISTRATOR\"; "
              "font.pixelSize: 20 }\n"
              "Text { x: 60; y: 12; text: \"FIELD\"; font.pixelSize: 20 } }"
                             << QStringLiteral("overlap");
    QTest::newRow("wider than its box") << head
            + "Text { x: 100; y: 10; width: 30; text: \"AMBIENT NOISE\"; font.pixelSize: 20;"
              " horizontalAlignment: Text.AlignHCenter } }"
                                        << QStringLiteral("wider than its box");
    QTest::newRow("elided is fine") << head
            + "Text { x: 10; y: 10; width: 60; text: \"AMBIENT NOISE\"; font.pixelSize: 20;"
              " elide: Text.ElideRight } }"
                                    << QString();
    QTest::newRow("spills out of its component")
        << head + "Box { x: 10; y: 10 } }" << QStringLiteral("spills out of");
    QTest::newRow("caption above its component")
        << head + "Caption { x: 10; y: 40 } }" << QString();
    QTest::newRow("clipped by its parent") << head
            + "Item { x: 10; y: 10; width: 40; height: 30; clip: true\n"
              "  Text { x: 20; text: \"dB\"; font.pixelSize: 20 } } }"
                                           << QStringLiteral("clipped");
    QTest::newRow("under a control") << head
            + "Text { x: 10; y: 10; text: \"EQUALIZER\"; font.pixelSize: 20 }\n"
              "Rectangle { x: 60; y: 5; width: 76; height: 21; color: \"#41ccff\" } }"
                                     << QStringLiteral("under");
    QTest::newRow("on its own plate") << head
            + "Rectangle { x: 5; y: 5; width: 150; height: 30; color: \"#41ccff\"\n"
              "  Text { x: 5; y: 3; text: \"EQUALIZER\"; font.pixelSize: 20 } } }"
                                      << QString();
    QTest::newRow("a dimmed overlay hides what is below") << head
            + "Text { x: 10; y: 10; text: \"EQUALIZER\"; font.pixelSize: 20 }\n"
              "Text { x: 12; y: 12; text: \"DELAY\"; font.pixelSize: 20 }\n"
              "Rectangle { anchors.fill: parent; color: \"#80aaaaaa\"\n"
              "  Text { x: 10; y: 100; text: \"OK\"; font.pixelSize: 20 } } }"
                                                          << QString();
}

void TestLayout::detectsOverlapClipAndCover()
{
    QFETCH(QByteArray, scene);
    QFETCH(QString, fault);
    // Two small components beside the scene: a box whose caption runs
    // past its right edge, and a control with its caption above it.
    QTemporaryDir dir;
    const auto write = [&](const char *name, const QByteArray &text) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("Box.qml",
        "import QtQuick 2.11\nItem { width: 40; height: 30\n"
        "Text { x: 20; text: \"dB\"; font.pixelSize: 20 } }");
    write("Caption.qml",
        "import QtQuick 2.11\nItem { width: 120; height: 30\n"
        "Text { y: -24; text: \"THRESHOLD\"; font.pixelSize: 14 } }");
    write("scene.qml", scene);
    QQmlEngine own;
    QQmlComponent component(&own, QUrl::fromLocalFile(dir.filePath(QStringLiteral("scene.qml"))));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *top = qobject_cast<QQuickItem *>(object.get());
    QQuickWindow view;
    top->setParentItem(view.contentItem());
    view.resize(400, 200);
    QCoreApplication::processEvents();
    const QStringList faults = check(top, QRectF(0, 0, 400, 200));
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(faults.size() == 1 && faults.first().startsWith(fault),
            qPrintable(faults.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(TestLayout)

#include "tst_layout.moc"
