#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// Stand-ins for system commands, put first on PATH for a set-up script run
// by a test: each writes its command line to one shared log, then does what
// the test gave it to do (fail, succeed, or hand over to the real command).
class FakeTools {
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString logPath() const { return m_dir.filePath(QStringLiteral("calls.log")); }

    // body runs after the call has been logged; "$@" are its arguments.
    bool add(const QString &name, const QString &body)
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("bin")));
        QFile file(m_dir.filePath(QStringLiteral("bin/") + name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("#!/bin/bash\necho \"%1 $*\" >> '%2'\n%3\n")
                       .arg(name, logPath(), body)
                       .toUtf8());
        file.close();
        return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    // Logs the call and runs the real command.
    bool passThrough(const QString &name)
    {
        const QString real = QStandardPaths::findExecutable(name);
        return !real.isEmpty() && add(name, QStringLiteral("exec '%1' \"$@\"").arg(real));
    }

    QProcessEnvironment environment(QProcessEnvironment env) const
    {
        env.insert(QStringLiteral("PATH"),
            m_dir.filePath(QStringLiteral("bin")) + QLatin1Char(':')
                + env.value(QStringLiteral("PATH")));
        return env;
    }

    // The logged calls of one command, oldest first.
    QStringList calls(const QString &name) const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(name + QLatin1Char(' ')))
                out.append(line.mid(name.size() + 1));
        }
        return out;
    }
    void clearLog() { QFile::remove(logPath()); }

private:
    QTemporaryDir m_dir;
};
