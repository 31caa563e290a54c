#pragma once

#include <QString>

class QTextCodec;
class QQmlContext;
class ExportedFileList;
class UdpMachineList;

// Process-wide constants and the few globals that start-up sets once.
extern const QString g_companyName; // "Vemaro": organisation name of the settings store
extern const QString g_productName; // "Palvero": application name of the settings store
extern QTextCodec *g_codec;         // the shared UTF-8 codec
extern QQmlContext *rootContext;    // the engine's root context, set by start-up
extern ExportedFileList *g_exportedFile;
extern UdpMachineList *g_udpkz;
// False until discovery starts at the start-up rendezvous; until then the
// protocol drops every GET and SET command it is handed.
extern bool f_qml_loaded;
