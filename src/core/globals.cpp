/*
 * Defines the process-wide globals: the codec is looked up during static initialisation, while the
 * other pointers start null.
 */
#include "core/globals.h"

#include <QTextCodec>

const QString g_companyName = QStringLiteral("Vemaro");
const QString g_productName = QStringLiteral("Palvero");
QTextCodec *g_codec = QTextCodec::codecForName("UTF-8");
QQmlContext *rootContext = nullptr;
ExportedFileList *g_exportedFile = nullptr;
UdpMachineList *g_udpkz = nullptr;
bool f_qml_loaded = false;
