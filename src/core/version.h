#pragma once

#include <QObject>
#include <QString>

// The application's version label, published to the screens as "ver".
class Version : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appVer READ getVersion NOTIFY appVerChanged)
    Q_PROPERTY(QString appBuild READ getBuild NOTIFY appBuildChanged)

public:
    explicit Version(QObject *parent = nullptr);

    Q_INVOKABLE QString getVersion() const { return appVer; }
    Q_INVOKABLE QString getBuild() const { return appBuild; }

signals:
    // Declared for the properties; the values never change.
    void appVerChanged();
    void appBuildChanged();

private:
    QString appVer;
    QString appBuild;
};
