#pragma once

#include <QString>
#include <QStringList>

// One send of one source channel into a mix bus.
class SendLevel {
public:
    static const QString PARAM_MUTE; // "MUTE"
    static const QString PARAM_MUTE_ON; // "ON"
    static const QString PARAM_MUTE_OFF; // "OFF"
    static const QString PARAM_FADER; // "FADER"

    SendLevel() = default;
    SendLevel(const QString &source, int index);

    // The send's two items relative to the bus: source, "/", index + 1, "/"
    // and MUTE, then the same with FADER ("ANLGIN/1/MUTE", "ANLGIN/1/FADER").
    QStringList getInitializeStrings() const;

    bool mute = false; // send mute (MUTE)
    QString fader = QStringLiteral("0.0"); // send level (FADER)
    QString source; // "ANLGIN", "USBIN" or "DANTEIN"
    int index = 0; // zero-based channel within the source
};
