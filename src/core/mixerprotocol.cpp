/*
 * Turns GET and SET requests into text lines in sendQueue, as long as f_qml_loaded is true at the
 * call. Meter and heartbeat commands pass through the same two virtual entry points, so an
 * override receives them too.
 */
#include "core/mixerprotocol.h"

#include <QTextCodec>

#include "core/globals.h"

// PLACEHOLDER: queues only; nothing is sent. Replaced by the protocol work.

MixerProtocol::MixerProtocol(QObject *parent)
    : QObject(parent)
    , codec(QTextCodec::codecForName("UTF-8"))
{
}

MixerProtocol::~MixerProtocol() = default;

void MixerProtocol::connectToServer(const QString &, const QString &, bool) { }

void MixerProtocol::disconnectFromServer() { sendQueue.clear(); }

static QString normalised(QString items)
{
    // The leading blank separates verb and items: "DEVICE/NAME " ends up as "GET DEVICE/NAME".
    // Empty input becomes a single blank, which the size check below keeps.
    if (items.isEmpty() || !items.at(0).isSpace())
        items.prepend(QLatin1Char(' '));
    if (items.size() > 1 && items.at(items.size() - 1).isSpace())
        items.chop(1);
    return items;
}

void MixerProtocol::setGetCommand(QString items)
{
    if (f_qml_loaded)
        sendQueue.append(QStringLiteral("GET") + normalised(items));
}

void MixerProtocol::setSetCommand(QString items)
{
    if (f_qml_loaded)
        sendQueue.append(QStringLiteral("SET") + normalised(items));
}

void MixerProtocol::setMeterCommand(int total, int interval)
{
    // With total 4 and interval 100 this queues "SET METER/TOTAL:4 METER/INTERVAL:100".
    setSetCommand(QStringLiteral(" METER/TOTAL:%1 METER/INTERVAL:%2").arg(total).arg(interval));
}

void MixerProtocol::sendHeartBeat() { setGetCommand(QStringLiteral(" DEVICE/NAME")); }

void MixerProtocol::export_ready(int, QString) { }

void MixerProtocol::import_ready(int) { }
