#pragma once

#include <QString>
#include <QStringList>

// The unit's RS-232C port settings, kept by SystemZR4K.
class Remote {
public:
    // Keys of the port, after "REMOTE/" and the port type.
    QStringList getInitializeStrings() const;

    static const QString PARAM;
    static const QString PARAM_BAUDRATE;
    static const QString PARAM_PALITYBIT;
    static const QString PARAM_STOPBIT;
    static const QString PARAM_DATALENGTH;

    QString type = QStringLiteral("232"); // port type between REMOTE and the key
    int baudRate = 57600;
    QString palityBit = QStringLiteral("ODD");
    int stopBit = 2;
    int dataLength = 7;
};
