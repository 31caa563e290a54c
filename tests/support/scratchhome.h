#pragma once

#include "core/globals.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private HOME in a temporary folder, so Documents/palvero lies inside it,
// and a QML root context published as the application's `rootContext` for
// the row lists the models publish.
class ScratchHome {
public:
    bool setUp()
    {
        if (!m_dir.isValid())
            return false;
        qputenv("HOME", m_dir.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        m_engine = std::make_unique<QQmlEngine>();
        rootContext = m_engine->rootContext();
        return true;
    }

    void tearDown()
    {
        rootContext = nullptr;
        m_engine.reset();
    }

    // Removes Documents with everything in it.
    void clearDocuments() { QDir(path() + QStringLiteral("/Documents")).removeRecursively(); }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
};
