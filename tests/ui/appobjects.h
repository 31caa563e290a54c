#pragma once

#include "core/datasettings.h"
#include "core/globals.h"
#include "core/memorycredentialstore.h"
#include "core/rwlog.h"
#include "core/version.h"
#include "session/communication.h"
#include "session/udpmachinelist.h"
#include "unit/exportedfilelist.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

// The application's objects, published on an engine's root context under the
// names and in the order start-up gives them, for tests that load the real
// screens. Commands flow as after the start-up rendezvous, but discovery
// stays off: the suite's other tests run units on loopback that would
// otherwise join the device list.
class AppObjects {
public:
    explicit AppObjects(QQmlContext *context)
    {
        rootContext = context;
        // As the application's start-up does: no file selector on the URLs.
        context->engine()->setUrlInterceptor(nullptr);
        context->setContextProperty(QStringLiteral("rwlog"), RWLog::getInstance());
        exportedFile = std::make_unique<ExportedFileList>();
        g_exportedFile = exportedFile.get();
        context->setContextProperty(QStringLiteral("exportedFile"), exportedFile.get());
        // The screens do not care where the password is kept; an in-memory
        // store keeps parallel test processes from sharing one keyring entry.
        dataSettings = std::make_unique<DataSettings>(std::make_shared<MemoryCredentialStore>());
        context->setContextProperty(QStringLiteral("dataSettings"), dataSettings.get());
        udpkz = std::make_unique<UdpMachineList>();
        g_udpkz = udpkz.get();
        context->setContextProperty(QStringLiteral("udpkz"), udpkz.get());

        // The selected unit's hub and models, as start-up publishes them.
        udpkz->publishSelectedOne(context);

        ver = std::make_unique<Version>();
        context->setContextProperty(QStringLiteral("ver"), ver.get());
        context->setContextProperty(QStringLiteral("isAndroid"), false);
        context->setContextProperty(QStringLiteral("isIos"), false);
        context->setContextProperty(QStringLiteral("isWindows"), false);
        context->setContextProperty(QStringLiteral("isMac"), true);
        context->setContextProperty(QStringLiteral("isEnabledSplash"), false);

        f_qml_loaded = true;
    }
    ~AppObjects()
    {
        f_qml_loaded = false;
        g_udpkz = nullptr;
        g_exportedFile = nullptr;
        rootContext = nullptr;
    }
    AppObjects(const AppObjects &) = delete;
    AppObjects &operator=(const AppObjects &) = delete;

    SystemZR4K &system() { return udpkz->selectedOne().m_comm.systemZR4K; }

    std::unique_ptr<ExportedFileList> exportedFile;
    std::unique_ptr<DataSettings> dataSettings;
    std::unique_ptr<UdpMachineList> udpkz;
    std::unique_ptr<Version> ver;
};
