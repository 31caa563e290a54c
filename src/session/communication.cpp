/*
 * Ties one unit connection to the models and to the device-list entry. Reply and meter items come
 * in through receivedItem() and receivedMeterItem(), are matched by the keyword before their first
 * slash and go through deliver() to the model behind a routing pointer. Identity items and CID
 * tags become notices for owner, while the connection's own notices pass inform() first. One timer
 * drives the keep-alive and the reset of silent meters. Imports run one at a time, from Reading to
 * Armed to Transferred, and the end of the IMPORT busy indicator starts the next.
 */
#include "session/communication.h"

#include "channels/channelitem.h"
#include "channels/inputaes.h"
#include "channels/inputanalog.h"
#include "channels/inputdante.h"
#include "channels/mix.h"
#include "channels/outputaes.h"
#include "channels/outputanalog.h"
#include "channels/outputdante.h"
#include "core/globals.h"
#include "core/logging.h"
#include "core/protocolclock.h"
#include "core/rwlog.h"
#include "protocol/controlcharacters.h"
#include "protocol/q61.h"
#include "session/commcb.h"
#include "unit/area.h"
#include "unit/device.h"
#include "unit/exportedfilelist.h"
#include "unit/gpi.h"
#include "unit/led.h"
#include "unit/network.h"
#include "unit/remote.h"

#include <QFile>
#include <QStringRef>
#include <QTimerEvent>
#include <QUrl>
#include <QVector>

namespace {
constexpr int kMeterTickMs = 100;
// A tick sends only once the count has reached 60, so from zero it is the 61st tick that does:
// about 6.1 seconds with one hub ticking.
constexpr int kKeepAliveAfterTicks = 60;
// Ten ticks without a meter item raise the count to 10 and the eleventh resets the levels, about
// 1.1 seconds after the last item.
constexpr int kSilentTicksBeforeReset = 10;
constexpr int kMeterTotal = 10000;
constexpr int kMeterInterval = 100;

const QString kPasswordChange = QStringLiteral("KZNOTICE_CB_PASSWORD_CHANGE");
const QString kUiHideBusy = QStringLiteral("KZNOTICE_CB_UIHIDEBUSY");
const QString kUiMessage = QStringLiteral("KZNOTICE_CB_UIMESSAGE");
const QString kImportBusyTag = QStringLiteral("IMPORT");

QString withoutQuotes(QString text)
{
    text.remove(QLatin1Char('"'));
    return text;
}

// What a notice looks like in a trace: the data of a password change is the
// new password and never appears.
QString traceable(const QString &code, const QString &data)
{
    if (code == kPasswordChange)
        return code + QStringLiteral(" (data not shown)");
    return code + QLatin1Char(' ') + RWLog::maskSecrets(data);
}

// Keywords whose items a command file may set. "DEVICE/NAME" (the model
// designation) is never sent from a file.
bool allowedFromFile(const QString &item)
{
    // Matched as bare prefixes, without the slash that receivedItem() asks for. NETWORK, REMOTE
    // and LED items are not in the list, so nagashikomi() logs them and leaves them out.
    static const char *const keywords[] = { "DEVICE", "ANLGIN", "DANTEIN", "MIX", "DANTEOUT",
        "ANLGOUT", "GPI", "PRESET", "AREA", "AESOUT", "AESIN" };
    // Has to come before the loop, where the DEVICE keyword would accept the item.
    // DEVICE/MODELNAME, the nickname, does not match here and may be set.
    if (item.startsWith(QLatin1String("DEVICE/NAME"), Qt::CaseInsensitive))
        return false;
    for (const char *keyword : keywords) {
        if (item.startsWith(QLatin1String(keyword), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
} // namespace

int Communication::keepAliveTicks = 0;
// Shared by all hub objects, like keepAliveTicks. Being static, each flag has one fixed address
// that the table in meterRoutes(), built once, can point to.
bool Communication::pendingAnlgin = false;
bool Communication::pendingMix = false;
bool Communication::pendingAnlgout = false;
bool Communication::pendingDantein = false;
bool Communication::pendingAesin = false;
bool Communication::pendingAesout = false;

Communication::Communication(QObject *parent)
    : QObject(parent)
    , m_clock(ProtocolClock::system())
    , m_meterClock(m_clock)
{
    // Reply items come straight in, before the protocol's signals carry
    // them to anything else.
    mixerProtocol.setItemReceiver(this);
    connect(&mixerProtocol, &MixerProtocol::passwordFailed, this, &Communication::passwordFailed);
    connect(&mixerProtocol, &MixerProtocol::errorFromTCP, this, &Communication::slot_errorFromTCP);
    connect(&mixerProtocol, &MixerProtocol::anotherUserAlreadyConnected, this,
        &Communication::slot_anotherUserAlreadyConnected);
}

Communication::~Communication()
{
    disconnect(&mixerProtocol, nullptr, this, nullptr);
    mixerProtocol.setItemReceiver(nullptr);
    // A clock that outlives the hub must not tick into it.
    if (meterTimerId != 0)
        m_meterClock->killTimer(this, meterTimerId);
    // Either connection may have been given another callback by now, so only a pointer that still
    // names this hub is cleared.
    for (MixerProtocol *protocol : { &mixerProtocol, routeProtocol }) {
        if (protocol && protocol->callback == this)
            protocol->callback = nullptr;
    }
}

// A meter tick already running stays on m_meterClock, the clock it was started on; the new clock
// is used from the next requestMeter(true).
void Communication::setClock(ProtocolClock *clock)
{
    m_clock = clock ? clock : ProtocolClock::system();
}

// Login, device creation and the meter commands go to routeProtocol when the entry has set one.
// Imports, command files and the commands from the screens use mixerProtocol directly.
MixerProtocol *Communication::link()
{
    return routeProtocol ? routeProtocol : &mixerProtocol;
}

// Hands a notice straight to the entry. Notices that the hub has to act on itself go through
// inform(), which ends here for those it passes on.
void Communication::raise(const QString &code, const QString &data)
{
    if (owner)
        owner->inform(code, data);
    else
        qCDebug(lcSession).noquote() << "notice without an entry:" << traceable(code, data);
}

// The values in use are 1 for a login requested, 2 for a login finished, 0 for a logout and -1 for
// a refused login or a connection error.
void Communication::setLoginState(int state)
{
    loginState = state;
    emit loginStateChanged();
}

// ---------------------------------------------------------------------------
// Login and reply routing

void Communication::loginRequest(QString adr, QString pass)
{
    MixerProtocol *protocol = link();
    protocol->callback = this;
    qCDebug(lcSession).noquote() << "loginRequest:" << adr
                                 << (pass.isEmpty() ? "without a password" : "with a password");
    // Opening the connection empties its queue, and with it the steps of an
    // import that was under way.
    abandonImports(false);
    // The keep-alive counts from this login, so no tick line can come
    // before the new connection's identity reads are under way.
    keepAliveTicks = 0;
    // Set directly instead of through setLoginState(), so that receivers of loginStateChanged()
    // already find the new nowIp.
    loginState = 1;
    // Only the part before the first colon is kept for nowIp, so "unit:5000" leaves "unit";
    // connectToServer() still gets the whole text.
    const int colon = adr.indexOf(QLatin1Char(':'));
    nowIp = colon < 0 ? adr : adr.left(colon);
    emit loginStateChanged();
    protocol->connectToServer(adr, pass, false);
}

void Communication::disconnectFromServer()
{
    mixerProtocol.disconnectFromServer();
}

namespace {

// Every top keyword is a run of letters before the item's first slash, so
// "keyword/" begins the item exactly when the text before its first slash is
// the keyword (compared without regard to case, as the prefix tests are).
QStringRef topKeyword(const QStringRef &item)
{
    // An item without a slash gives a null view, which the callers test with isNull() to skip the
    // route tables: MIX/A:1 gives MIX, MIXER:1 gives null.
    const int slash = item.indexOf(QLatin1Char('/'));
    return slash < 0 ? QStringRef() : item.left(slash);
}

bool isKeyword(const QStringRef &head, const QString &keyword)
{
    return ChannelItem::equalsIgnoringCase(head, keyword);
}

} // namespace

// The routes of reply items, in the order the keywords are tried; built once.
struct Communication::DataRoute {
    QString keyword;
    // Takes the hub as an argument, so that one table can serve all hub objects.
    Parser deliver;
};

// The routes of meter items, with the flag each sets.
struct Communication::MeterRoute {
    QString keyword;
    Parser deliver;
    bool *pending;
};

const QVector<Communication::DataRoute> &Communication::dataRoutes()
{
    // The receiver through its routing pointer, or a debug line when the
    // entry has not wired it.
#define PALVERO_ROUTE(keyword, pointer, parser, what)                                              \
    DataRoute                                                                                      \
    {                                                                                              \
        keyword, [](Communication &hub, const QString &rest) {                                     \
            if (hub.pointer)                                                                       \
                hub.pointer->parser(rest);                                                         \
            else                                                                                   \
                qCDebug(lcSession) << "recievedData: no model wired for" << what;                  \
        }                                                                                          \
    }
    // The lambdas capture nothing and read the routing pointer at each call, so an entry may wire
    // or change its models after the table has been built.
    static const QVector<DataRoute> routes {
        PALVERO_ROUTE(InputAnalog::PARAM, routeInput, receivedDataAnlgin, "ANLGIN"),
        PALVERO_ROUTE(InputDante::PARAM, routeInput, receivedDataDantein, "DANTEIN"),
        PALVERO_ROUTE(InputAes::PARAM, routeInput, receivedDataAesin, "AESIN"),
        PALVERO_ROUTE(Mix::PARAM, routeMix, receivedDataMix, "MIX"),
        PALVERO_ROUTE(OutputAnalog::PARAM, routeOutput, receivedDataAnlgout, "ANLGOUT"),
        PALVERO_ROUTE(OutputDante::PARAM, routeOutput, receivedDataDanteout, "DANTEOUT"),
        PALVERO_ROUTE(OutputAes::PARAM, routeOutput, receivedDataAesout, "AESOUT"),
        PALVERO_ROUTE(Device::PARAM, routeSystem, receivedDataDevice, "DEVICE"),
        PALVERO_ROUTE(Network::PARAM, routeSystem, receivedDataNetwork, "NETWORK"),
        PALVERO_ROUTE(Remote::PARAM, routeSystem, receivedDataRemote, "REMOTE"),
        PALVERO_ROUTE(Led::PARAM, routeSystem, receivedDataLed, "LED"),
        PALVERO_ROUTE(Gpi::PARAM, routeGpi, receivedDataGpi, "GPI"),
        PALVERO_ROUTE(KzPresetList::PARAM, routePreset, receivedDataPreset, "PRESET"),
        PALVERO_ROUTE(Area::PARAM, routeExt, receivedDataArea, "AREA"),
    };
#undef PALVERO_ROUTE
    return routes;
}

const QVector<Communication::MeterRoute> &Communication::meterRoutes()
{
// An unwired model is passed over here without a debug line, unlike in PALVERO_ROUTE.
#define PALVERO_METER(keyword, pointer, parser, flag)                                              \
    MeterRoute                                                                                     \
    {                                                                                              \
        keyword,                                                                                   \
            [](Communication &hub, const QString &rest) {                                          \
                if (hub.pointer)                                                                   \
                    hub.pointer->parser(rest);                                                     \
            },                                                                                     \
            &flag                                                                                  \
    }
    // OutputDante has a data route but no meter route; a meter item with its keyword ends in the
    // debug line of receivedMeterItem().
    static const QVector<MeterRoute> routes {
        PALVERO_METER(InputAnalog::PARAM, routeInput, receivedMeterAnlgin, pendingAnlgin),
        PALVERO_METER(InputDante::PARAM, routeInput, receivedMeterDantein, pendingDantein),
        PALVERO_METER(InputAes::PARAM, routeInput, receivedMeterAesin, pendingAesin),
        PALVERO_METER(Mix::PARAM, routeMix, receivedMeterMix, pendingMix),
        PALVERO_METER(OutputAnalog::PARAM, routeOutput, receivedMeterAnlgout, pendingAnlgout),
        PALVERO_METER(OutputAes::PARAM, routeOutput, receivedMeterAesout, pendingAesout),
    };
#undef PALVERO_METER
    return routes;
}

void Communication::recievedData(QString str)
{
    // The view points into the by-value argument, which lives until the routing has returned.
    receivedItem(QStringRef(&str));
}

void Communication::receivedItem(const QStringRef &str)
{
    auto rest = [&str](const QString &prefix) { return str.mid(prefix.size()).toString(); };
    auto begins = [&str](const QString &prefix) { return ChannelItem::startsWith(str, prefix); };
    const QStringRef head = topKeyword(str);

    // Identity items become notices for the entry; they are routed below
    // all the same. Each of them begins with DEVICE/, NETWORK/ or
    // APPINTERNAL/, so other items skip the tests.
    static const QString kName = QStringLiteral("DEVICE/NAME:");
    static const QString kVersion = QStringLiteral("DEVICE/VER/SYSTEM:");
    static const QString kNickname = QStringLiteral("DEVICE/MODELNAME:");
    static const QString kFinished = QStringLiteral("APPINTERNAL/DUMMY/FINISHED:");
    static const QString kMac = QStringLiteral("NETWORK/MAC:");
    static const QString kSerial = QStringLiteral("DEVICE/SERIAL:");
    static const QString kAppInternal = QStringLiteral("APPINTERNAL");
    const bool identity = isKeyword(head, Device::PARAM) || isKeyword(head, Network::PARAM)
        || isKeyword(head, kAppInternal);
    if (identity) {
        if (begins(kName)) {
            // Quotes go first, then the slash is moved or replaced: "KZ-7PIN/X" becomes KZ-7P/IN-X
            // and "KZ-3P/X" becomes KZ-3P-X. createDevice() later picks the channel counts by the
            // start of this text.
            QString designation = withoutQuotes(rest(kName));
            designation.replace(QLatin1String("KZ-7PIN/"), QLatin1String("KZ-7P/IN-"));
            designation.replace(QLatin1String("KZ-3P/"), QLatin1String("KZ-3P-"));
            designation.replace(QLatin1String("KX-7POUT/"), QLatin1String("KX-7P/OUT-"));
            modelDesignation = designation;
            raise(QStringLiteral("KZNOTICE_CB_MODELNAME"), modelDesignation);
            bool served = false;
            for (const char *model : { "KZ-7P", "KX-7P", "KZ-3P", "VB-7P" })
                served = served || modelDesignation.startsWith(QLatin1String(model));
            // The entry gets the model name first and then the time-out notice. Nothing returns
            // here, so the item still goes on to routeSystem.
            if (!served) {
                qCDebug(lcSession).noquote()
                    << "recievedData: unit model not served:" << RWLog::maskSecrets(designation);
                raise(QStringLiteral("KZNOTICE_CB_TCPTIMEOUT"));
            }
        } else if (begins(kVersion)) {
            raise(QStringLiteral("KZNOTICE_CB_FWVER"), withoutQuotes(rest(kVersion)));
        } else if (begins(kNickname)) {
            nickname = withoutQuotes(rest(kNickname));
            raise(QStringLiteral("KZNOTICE_CB_NICKNAME"), nickname);
        } else if (begins(kFinished)) {
            // Login counts as finished at this item, not at the moment the connection opens.
            setLoginState(2);
        } else if (begins(kMac)) {
            raise(QStringLiteral("KZNOTICE_CB_MAC"), withoutQuotes(rest(kMac)));
        } else if (begins(kSerial)) {
            // At most seven characters of the serial number are passed on, counted after the
            // quotes are gone: "ABCDEFGHIJ" gives ABCDEFG.
            raise(QStringLiteral("KZNOTICE_CB_SN"), withoutQuotes(rest(kSerial)).left(7));
        }
    }

    // Routing by top keyword; the slash is part of every test, so MIXER:
    // is not a mix-bus item.
    if (!head.isNull()) {
        for (const DataRoute &route : dataRoutes()) {
            if (isKeyword(head, route.keyword)) {
                // The added 1 leaves out the slash: in MIX/A:1 the head is 3 long, and the rest,
                // A:1, begins at offset 4.
                deliver(route.deliver, ChannelItem::tail(str, head.size() + 1));
                return;
            }
        }
    }

    static const QString kCid = QStringLiteral("CID");
    if (begins(kCid)) {
        // CID:ALLGET gives the tag ALLGET. Without a colon the whole item is taken as the tag,
        // which then begins with CID and matches nothing in handleTag().
        const int colon = str.indexOf(QLatin1Char(':'));
        const QString tag = withoutQuotes((colon < 0 ? str : str.mid(colon + 1)).toString());
        qCDebug(lcSession).noquote() << "recievedData"
                                     << "cid:" << RWLog::maskSecrets(tag);
        handleTag(tag);
        return;
    }
    if (!str.isEmpty())
        qCDebug(lcSession).noquote() << "recievedData"
                                     << "未実装" << RWLog::maskSecrets(str.toString());
}

void Communication::deliver(Parser parser, const QStringRef &rest)
{
    // The text goes to the model in a buffer the hub keeps from item to item,
    // so routing allocates nothing; whatever a model keeps of it is its own,
    // as the buffer is shared implicitly and copied before it is written
    // again. An item routed while another is still being parsed gets a text
    // of its own.
    if (m_parsing) {
        parser(*this, rest.toString());
        return;
    }
    m_parsing = true;
    m_rest.setUnicode(rest.unicode(), rest.size());
    parser(*this, m_rest);
    m_parsing = false;
}

void Communication::handleTag(const QString &tag)
{
    // A tag marks the end of a series of commands: createDevice() and nagashikomi() queue SHOWBUSY
    // first and their CID command last, and the tag's arrival here removes the busy indicator.
    // Unknown tags do nothing.
    if (tag == QLatin1String("INITED")) {
        // A full session goes on to read the whole unit, and its ALLGET tag reports the end of
        // that later. Any other session is complete at this point.
        if (fullSession)
            createDevice(modelDesignation);
        else
            raise(QStringLiteral("KZNOTICE_CB_TCPINITCOMPLETED"));
        raise(kUiHideBusy, tag);
    } else if (tag == QLatin1String("ALLGET")) {
        raise(QStringLiteral("KZNOTICE_CB_TCPINIT_ALLGET"));
        raise(kUiHideBusy, tag);
    } else if (tag == QLatin1String("ONELINEGET") || tag == QLatin1String("NAGASHIKOMI")
        || tag == QLatin1String("MIXERMODECHANGE") || tag == QLatin1String("PRESETLOCK")) {
        raise(kUiHideBusy, tag);
    } else if (tag == QLatin1String("PRESETGET")) {
        // The preset data goes to the screen before the busy indicator is removed and completion
        // is announced.
        if (routePreset)
            routePreset->presetDataToUI();
        raise(kUiHideBusy, tag);
        raise(QStringLiteral("KZNOTICE_CB_PRESETGETCOMPLETED"));
    } else if (tag == QLatin1String("PRESETGETFORIMPORT")) {
        raise(kUiHideBusy, tag);
        // The preset read begun by startImport() is over; the second half of the import can now
        // choose a slot.
        requestImportPreset2();
    } else if (tag == QLatin1String("GPIGET")) {
        if (routeGpi)
            emit routeGpi->gpiDataReceivedToUI();
        raise(kUiHideBusy, tag);
    }
}

void Communication::createDevice(const QString &designation)
{
    MixerProtocol *protocol = link();
    // Queued ahead of whatever the initialize() calls below request, as CID:ALLGET is queued after
    // it, so the busy indicator spans the whole read.
    protocol->setGetCommand(QStringLiteral(" APPINTERNAL/SHOWBUSY:ALLGET"));

    struct Counts {
        const char *prefix;
        int inputs;
        int outputs;
    };
    static const Counts counts[] = {
        { "KZ-3P", 2, 2 },
        { "KZ-7P", 4, 0 },
        { "KX-7P", 0, 4 },
        { "VB-7P", 0, 0 },
    };
    // KX-7P/OUT-X, for example, sets 0 inputs and 4 outputs. A designation that matches no prefix
    // leaves the counts of routeSystem as they were.
    for (const Counts &c : counts) {
        if (designation.startsWith(QLatin1String(c.prefix))) {
            if (routeSystem) {
                routeSystem->setInanlg(c.inputs);
                routeSystem->setOutanlg(c.outputs);
            }
            break;
        }
    }

    if (routeSystem)
        routeSystem->initialize();
    if (routeOutput)
        routeOutput->initialize();
    if (routeInput)
        routeInput->initialize();
    if (routeMix)
        routeMix->initialize();
    if (routeExt)
        routeExt->initialize();
    protocol->setGetCommand(QStringLiteral(" CID:ALLGET"));
}

// ---------------------------------------------------------------------------
// Meters and the tick

void Communication::requestMeter(bool enable)
{
    meterEnabled = enable;
    // Disabling only clears the flag. A tick already running goes on, and sendKeepAlive() then
    // sends heartbeats instead of meter commands.
    if (!enable)
        return;
    // One tick per hub: enabling again restarts it rather than adding a
    // second timer whose ticks would only be ignored.
    if (meterTimerId != 0)
        m_meterClock->killTimer(this, meterTimerId);
    // Remembered with the timer id, so that a later restart or the destructor stops the tick on
    // the clock that started it even after setClock().
    m_meterClock = m_clock;
    meterTimerId = m_meterClock->startTimer(this, kMeterTickMs);
    link()->setMeterCommand(kMeterTotal, kMeterInterval);
}

void Communication::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != meterTimerId)
        return;

    // The count is shared, so with several hubs ticking each of them advances it, and the one that
    // finds it at 60 sends on its own link.
    if (keepAliveTicks >= kKeepAliveAfterTicks) {
        sendKeepAlive();
        keepAliveTicks = 0;
    } else {
        ++keepAliveTicks;
    }

    if (meterSilentTicks >= kSilentTicksBeforeReset) {
        forceResetMeters();
        // -1 means that the levels have been reset and holds the count still, so one silence
        // resets them once. The next meter item sets it to 0 again.
        meterSilentTicks = -1;
    } else if (meterSilentTicks != -1) {
        ++meterSilentTicks;
    }
}

void Communication::sendKeepAlive()
{
    MixerProtocol *protocol = link();
    // With meters enabled, repeating the meter command is itself the sign of life, so no heartbeat
    // is sent beside it.
    if (meterEnabled)
        protocol->setMeterCommand(kMeterTotal, kMeterInterval);
    else
        protocol->sendHeartBeat();
}

void Communication::forceResetMeters()
{
    if (routeInput) {
        routeInput->forceResetPreMeter();
        routeInput->forceResetPostMeter();
        routeInput->forceResetCompGrMeter();
    }
    if (routeMix)
        routeMix->forceResetMeter();
    if (routeOutput)
        routeOutput->forceResetMeter();
}

void Communication::recievedMeter(QString str)
{
    receivedMeterItem(QStringRef(&str));
}

void Communication::receivedMeterItem(const QStringRef &str)
{
    // An empty item counts as well: a report without levels still shows that the meters are alive.
    meterSilentTicks = 0;

    if (str.isEmpty()) {
        // End of one report: each model's levels are announced once.
        if (pendingAnlgin) {
            // Each flag falls before its signals go out, so a meter item routed by one of their
            // receivers stays pending for the next report.
            pendingAnlgin = false;
            if (routeInput) {
                emit routeInput->anlginPreMeterDataChanged();
                emit routeInput->anlginPostMeterDataChanged();
                emit routeInput->anlginCompGrMeterDataChanged();
                emit routeInput->anlginSendMeterDataChanged();
                emit routeInput->danteinMeterDataChanged();
                emit routeInput->aesinMeterDataChanged();
            }
        }
        if (pendingMix) {
            pendingMix = false;
            if (routeMix)
                emit routeMix->mixMeterDataChanged();
        }
        if (pendingAnlgout) {
            pendingAnlgout = false;
            if (routeOutput) {
                emit routeOutput->anlgoutMeterDataChanged();
                emit routeOutput->anlgoutLimiterIndicatorChanged();
            }
        }
        if (pendingDantein) {
            pendingDantein = false;
            if (routeInput)
                emit routeInput->danteinMeterDataChanged();
        }
        if (pendingAesin) {
            pendingAesin = false;
            if (routeInput)
                emit routeInput->aesinMeterDataChanged();
        }
        if (pendingAesout) {
            pendingAesout = false;
            if (routeOutput)
                emit routeOutput->aesoutMeterDataChanged();
        }
        return;
    }

    const QStringRef head = topKeyword(str);
    if (!head.isNull()) {
        // The flag is set even when no model is wired for the keyword, which is why the end of a
        // report tests the pointers again before it emits.
        for (const MeterRoute &route : meterRoutes()) {
            if (isKeyword(head, route.keyword)) {
                deliver(route.deliver, ChannelItem::tail(str, head.size() + 1));
                *route.pending = true;
                return;
            }
        }
    }
    qCDebug(lcSession).noquote() << "recievedMeter"
                                 << "未実装" << RWLog::maskSecrets(str.toString());
}

// ---------------------------------------------------------------------------
// Notices

void Communication::inform(QString code, QString data)
{
    qCDebug(lcSession).noquote() << "inform:" << traceable(code, data);

    // The imports are dropped before the notice is passed on, so the entry hears of files not done
    // first and of the disconnect after that.
    if (code == QLatin1String("KZNOTICE_CB_TCPDISCONNECTED")) {
        presetKZ.clearPresetDataToUI();
        abandonImports(true);
    }
    if (code == QLatin1String("KZNOTICE_CB_EXPORT_RECEIVED")) {
        // The export used the connection's transfer buffer. An import queued
        // behind it gets its own bytes back before anything else is queued,
        // since queuing may start its transfer at once.
        if (m_importStep == ImportStep::Armed) {
            mixerProtocol.transferBuffer = m_import.bytes;
            mixerProtocol.importPresetNo = m_importSlot;
            mixerProtocol.importName = m_import.fileName;
        }
        // The end of an export or of an import transfer is settled between the hub and presetKZ;
        // neither notice is passed on to the entry.
        presetKZ.completedExportToFile();
        return;
    }
    if (code == QLatin1String("KZNOTICE_CB_IMPORT_FINISHED")) {
        presetKZ.completedImportFromFile(data);
        // From this step on, the end of an export no longer puts the import's bytes back into the
        // transfer buffer, and abandonImports() no longer lists the file as not done.
        if (m_importStep == ImportStep::Armed)
            m_importStep = ImportStep::Transferred;
        return;
    }
    raise(code, data);
    // Every way an import ends (done, refused, no free slot) removes its
    // busy indicator through the queue; then the next one may start.
    if (code == kUiHideBusy && data == kImportBusyTag && m_importStep != ImportStep::None)
        finishImport();
}

void Communication::informFromUI(QString arg_msg, QString arg_data)
{
    inform(arg_msg, arg_data);
}

void Communication::passwordFailed()
{
    // The state changes before the notice, so the entry already reads -1 when it is informed.
    setLoginState(-1);
    inform(QStringLiteral("KZNOTICE_CB_TCPINITLOGINFAILED"), QString());
}

void Communication::slot_anotherUserAlreadyConnected()
{
    setLoginState(-1);
    inform(QStringLiteral("KZNOTICE_CB_ANOTHERUSERALREADYCONNECTED"), QString());
}

void Communication::slot_errorFromTCP()
{
    // Only the state changes here; this slot raises no notice.
    setLoginState(-1);
}

void Communication::logoutRequest()
{
    // Marks the hub as logged out and nothing more; the link itself is closed by
    // disconnectFromServer().
    setLoginState(0);
}

// ---------------------------------------------------------------------------
// Commands from the screens

void Communication::directMessageToVTCP(QString arg_msg, QString arg_data)
{
    mixerProtocol.directMessageToVTCP(arg_msg, arg_data);
}

void Communication::setGetCommandFromUI(QString arg)
{
    mixerProtocol.setGetCommand(arg);
}

void Communication::setSetCommandFromUI(QString arg)
{
    mixerProtocol.setSetCommand(arg);
}

// ---------------------------------------------------------------------------
// Imports

void Communication::requestImportPreset(QString fileName)
{
    if (!g_exportedFile || !g_exportedFile->importFile(fileName)) {
        qCDebug(lcSession).noquote() << "requestImportPreset: cannot read" << fileName;
        raise(kUiMessage, QStringLiteral("IMPORT ERROR"));
        return;
    }
    // The request carries the bytes with it, as a waiting import may start only after
    // g_exportedFile has read other files. Reading at the time of the request also means that an
    // unreadable file is reported at once, not when its turn comes.
    const ImportRequest request { fileName, g_exportedFile->fileBuffer };
    if (m_importStep != ImportStep::None) {
        qCDebug(lcSession).noquote()
            << "requestImportPreset: waits for the import before it:" << fileName;
        m_waitingImports.append(request);
        return;
    }
    startImport(request);
}

void Communication::startImport(const ImportRequest &request)
{
    m_import = request;
    m_importSlot = 0;
    // Has to be set before the read begins, because requestImportPreset2() goes on only from
    // Reading and otherwise treats the finished read as nobody's.
    m_importStep = ImportStep::Reading;
    mixerProtocol.importName = request.fileName;
    presetKZ.initializeForImport();
}

void Communication::requestImportPreset2()
{
    // Called for each finished read, including one that no import of the hub was waiting for.
    presetKZ.importReadCompleted();
    if (m_importStep != ImportStep::Reading) {
        // A read for an import that nobody asked the hub for: there are no
        // bytes to send, so only its busy indicator is ended.
        qCDebug(lcSession) << "requestImportPreset2: no import waits for this read";
        mixerProtocol.setGetCommand(QStringLiteral(" APPINTERNAL/HIDEBUSY:IMPORT"));
        return;
    }
    const int slot = presetKZ.get_cleared_preset_no();
    // Slot 0 means that no preset is free. The step stays at Reading until the queued HIDEBUSY
    // comes back through inform(), which calls finishImport(); clearing it here would leave the
    // waiting imports without a start.
    if (slot == 0) {
        raise(kUiMessage, QStringLiteral("This device has max number of presets."));
        mixerProtocol.setGetCommand(QStringLiteral(" APPINTERNAL/HIDEBUSY:IMPORT"));
        return;
    }
    m_importSlot = slot;
    // Step, bytes and name are all in place before import_ready(), since the transfer may begin
    // inside that call.
    m_importStep = ImportStep::Armed;
    mixerProtocol.transferBuffer = m_import.bytes;
    mixerProtocol.importName = m_import.fileName;
    mixerProtocol.import_ready(slot);
}

void Communication::finishImport()
{
    // Waiting imports start in the order they were requested: with A running and B and C waiting,
    // the end of A starts B, and the end of B starts C.
    m_importStep = ImportStep::None;
    m_import = ImportRequest();
    m_importSlot = 0;
    if (!m_waitingImports.isEmpty())
        startImport(m_waitingImports.takeFirst());
}

// Imports that can no longer run are reported as not done, by file name,
// and their busy indicators removed. When the link has ended, an import whose
// transfer the connection has taken on is ended by the connection itself (its
// "IMPORT ERROR" and the end of its busy indicator follow).
void Communication::abandonImports(bool linkEnded)
{
    // For these the step is left as it is, because inform() calls finishImport() only while it is
    // not None. The waiting list is empty by the time the connection's last notice arrives, so
    // that call starts nothing.
    const bool endedByLink = linkEnded
        && (m_importStep == ImportStep::Armed || m_importStep == ImportStep::Transferred);
    // If the link ends with A at Armed and B and C waiting, only B and C are listed here. If a new
    // login starts instead, A is listed too.
    QStringList notDone;
    if (m_importStep != ImportStep::None && !endedByLink) {
        // The connection has already reported this file's import as finished, so calling it not
        // done would be wrong; only its busy indicators are removed.
        if (m_importStep != ImportStep::Transferred)
            notDone.append(m_import.fileName);
        // Both go through raise() and not inform(), where the IMPORT tag would run finishImport()
        // and start a waiting import that is about to be reported as not done.
        raise(kUiHideBusy, QStringLiteral("PRESETGETFORIMPORT"));
        raise(kUiHideBusy, kImportBusyTag);
        m_importStep = ImportStep::None;
        m_import = ImportRequest();
        m_importSlot = 0;
    }
    for (const ImportRequest &request : qAsConst(m_waitingImports))
        notDone.append(request.fileName);
    // Emptied before the message is raised, so an import requested in answer to the message is not
    // swept away with the old ones.
    m_waitingImports.clear();
    if (notDone.isEmpty())
        return;
    qCDebug(lcSession) << "imports not done:" << notDone.size()
                       << (linkEnded ? "the link has ended" : "a new login starts");
    // All files share one message, one line each, so a long waiting list does not bring up a
    // message per file.
    QString message = QStringLiteral("IMPORT ERROR\n");
    for (const QString &name : qAsConst(notDone))
        message += name + QStringLiteral(" (not done)\n");
    raise(kUiMessage, message);
}

// ---------------------------------------------------------------------------
// Command files

void Communication::nagashikomi(QString arg_filename)
{
    // A file URL is turned into its local path; other text is used as a path just as it stands.
    const QUrl url(arg_filename);
    const QString path = url.isLocalFile() ? url.toLocalFile() : arg_filename;
    qCDebug(lcSession).noquote() << "nagashikomi:" << path;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcSession) << "nagashikomi: cannot open the file, error" << file.error();
        return;
    }
    QByteArray bytes = file.readAll();
    file.close();

    // Queued only after the file has been read. A failed open returns above and so leaves no busy
    // indicator without the CID command that ends it.
    mixerProtocol.setGetCommand(QStringLiteral(" APPINTERNAL/SHOWBUSY:NAGASHIKOMI"));

    // Text from the first zero byte on is ignored, including complete lines after it.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString text = QString::fromUtf8(bytes);

    for (QString line : text.split(QLatin1Char('\n'))) {
        // Files with CR LF line ends leave a CR here. It has to go before the control character
        // test below, which is meant for characters inside the line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The command word must stand at the very start and be followed by a blank; empty lines,
        // indented lines and other text are passed over without a trace.
        const bool isSet = line.startsWith(QLatin1String("SET "), Qt::CaseInsensitive);
        const bool isGet = line.startsWith(QLatin1String("GET "), Qt::CaseInsensitive);
        if (!isSet && !isGet)
            continue;

        // Lines that would steer the application itself, or that could carry
        // a second command past the line end, are not the unit's to receive.
        const QStringList items = Q61::split(line);
        bool internal = false;
        // Item 0 is the command word. One APPINTERNAL/ item anywhere drops the whole line, with
        // the other items on it.
        for (int i = 1; i < items.size() && !internal; ++i)
            internal = items.at(i).startsWith(QLatin1String("APPINTERNAL/"), Qt::CaseInsensitive);
        if (internal || ControlCharacters::contains(line)) {
            qCDebug(lcSession).noquote()
                << "not_send:" << RWLog::maskSecrets(ControlCharacters::visible(line));
            continue;
        }

        if (isGet) {
            // The 4 skips "GET ". The rest goes out as one command in the file's own spelling, and
            // allowedFromFile() is not applied to it.
            mixerProtocol.setGetCommand(line.mid(4));
            continue;
        }
        // Each item of a SET line becomes a command of its own, upper-cased outside quotes by
        // split(). SET MIX/A:1 LED/B:2 queues MIX/A:1 and logs the LED item as not sent.
        for (int i = 1; i < items.size(); ++i) {
            const QString &item = items.at(i);
            if (allowedFromFile(item))
                mixerProtocol.setSetCommand(item);
            else
                qCDebug(lcSession).noquote() << "not_send:" << RWLog::maskSecrets(item);
        }
    }

    // Queued last, also when no line was sent, so that its tag comes back to handleTag() and
    // removes the NAGASHIKOMI busy indicator.
    mixerProtocol.setGetCommand(QStringLiteral(" CID:NAGASHIKOMI"));
}
