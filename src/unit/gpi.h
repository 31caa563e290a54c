#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The 40 GPI setting texts of a unit, as the unit reports them, with the GPI
// keywords and the list of items to read. Held by value in GpiKZ.
class Gpi : public QObject {
public:
    explicit Gpi(QObject *parent = nullptr);
    ~Gpi() override;

    // The 40 keys of the GPI read, after "GPI/", built anew on each call.
    QStringList getInitializeStrings() const;

    static const QString PARAM;
    static const QString PARAM_SWITCH;
    static const QString PARAM_MODE;
    static const QString PARAM_LED;
    static const QString PARAM_CONTROL;
    static const QString PARAM_ASSIGN;

    static constexpr int TERMINALS = 4;
    static constexpr int TARGETS = 4;

    QString switch1Assign[TARGETS];
    QString switch2Assign[TARGETS];
    QString switch3Assign[TARGETS];
    QString switch4Assign[TARGETS];
    QString control1Assign[TARGETS];
    QString control2Assign[TARGETS];
    QString control3Assign[TARGETS];
    QString control4Assign[TARGETS];
    QString ledMode[TERMINALS];
    QString switchMode[TERMINALS];
};
