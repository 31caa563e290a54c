#pragma once

#include <QString>
#include <QStringList>

// One of the four areas a unit offers to the operator application.
class Area {
public:
    // The 16 keys of one area, after "AREA/" and the area number.
    QStringList getInitializeStrings() const;

    static const QString PARAM;
    static const QString PARAM_NAME;
    static const QString PARAM_PASSWORD;
    static const QString PARAM_SRCSELECT_TARGET;
    static const QString PARAM_SRCSELECT_VOLUME;
    static const QString PARAM_SRCSELECT_VOLUME_VISIBLE;
    static const QString PARAM_SRCSELECT_VOLUME_INVISIBLE;
    static const QString PARAM_SRCSELECT_SRC;
    static const QString PARAM_VOLUME;

    // Shown as an area's password until the unit reports the real one. It is
    // display text only: nothing sends it on its own.
    static const QString PLACEHOLDER_PASSWORD;

    static constexpr int SOURCES = 8;
    static constexpr int VOLUMES = 4;

    QString name = QStringLiteral("Area");
    QString password = PLACEHOLDER_PASSWORD;
    QString srcSelectTarget = QStringLiteral("OFF");
    bool srcSelectVolume = false;
    QString srcSelectSrc[SOURCES] { QStringLiteral("OFF"), QStringLiteral("OFF"),
        QStringLiteral("OFF"), QStringLiteral("OFF"), QStringLiteral("OFF"), QStringLiteral("OFF"),
        QStringLiteral("OFF"), QStringLiteral("OFF") };
    QString volume[VOLUMES] { QStringLiteral("OFF"), QStringLiteral("OFF"), QStringLiteral("OFF"),
        QStringLiteral("OFF") };
};
