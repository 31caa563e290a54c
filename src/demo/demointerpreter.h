#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct DemoLink;
class VTcp2;

// The demo unit's command interpreter. The transport of a demo connection
// hands it every chunk the client writes; it answers the way a unit answers
// (password prompt and login, GET, SET with change notices, presets, preset
// export and import) by appending reply bytes to `reply`, which the transport
// delivers on its next 100 ms tick. Everything is synchronous.
class DemoInterpreter {
public:
    static constexpr int kExportChunkSize = 512;
    // Largest preset an import may announce (the protocol accepts exports up
    // to the same size); a preset of the default table is about 16 kB.
    static constexpr int kMaxImportSize = 4 * 1024 * 1024;
    // Ticks that another logged-in link of the unit waits before it takes
    // self-queued commands whose link has gone.
    static constexpr int kOrphanTicks = 5;

    static void qvEngine_main(DemoLink &link, const QByteArray &data, QByteArray &reply);

    // The self-queued commands of the link's unit (the trim resets that an
    // input select causes), for the transport's tick: run as command lines on
    // this link when it is logged in and is the link that caused them, or
    // when that link has not taken them for kOrphanTicks ticks. A link that is
    // not logged in never takes them, so they are never read as a password.
    static void takeInjectedCommands(DemoLink &link, QByteArray &reply);

    // One trace line of a demo connection; the seven demo units are told
    // apart by their indentation. Password values never reach the trace.
    static void vlog(const DemoLink &link, const QString &message);

private:
    static void login(DemoLink &link, const QByteArray &data, QByteArray &reply);
    static void exportStep(DemoLink &link, const QByteArray &data, QByteArray &reply);
    static void importStep(DemoLink &link, const QByteArray &data, QByteArray &reply);
    static void commandLines(DemoLink &link, const QByteArray &data, QByteArray &reply);
    static void setLine(DemoLink &link, const QStringList &tokens, bool replayed,
        QStringList &lines, QByteArray &reply);
    static void getLine(DemoLink &link, const QStringList &tokens, QByteArray &reply);
    static void importEnd(DemoLink &link, int namedSlot, QByteArray &reply);
};
