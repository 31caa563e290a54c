#pragma once

#include "channels/limiter.h"
#include "channels/output.h"
#include "channels/outputeq.h"

// One analog output channel: its keywords and the values last reported by the
// unit.
class OutputAnalog : public Output {
public:
    static const QString PARAM; // "ANLGOUT"
    static const QString PARAM_NAME; // "NAME"
    static const QString PARAM_ROUTING; // "ROUTING"
    static const QString PARAM_PHASE; // "PHASE"
    static const QString PARAM_PHASE_NORMAL; // "NOR"
    static const QString PARAM_PHASE_INVERSE; // "INV"
    static const QString PARAM_DELAY; // "DELAY"
    static const QString PARAM_DELAYENABLE; // "ENABLE"
    static const QString PARAM_DELAYENABLE_ON; // "ON"
    static const QString PARAM_DELAYENABLE_OFF; // "OFF"
    static const QString PARAM_DELAYTIME; // "TIME"
    static const QString PARAM_TESTTONEENABLE; // "TESTTONE"
    static const QString PARAM_TESTTONEENABLE_ON; // "ON"
    static const QString PARAM_TESTTONEENABLE_OFF; // "OFF"

    OutputAnalog() = default;
    ~OutputAnalog() override;

    // The 43 items of one analog output: its own eight keys, then the
    // equaliser's and the limiter's blocks. The per-output test tone and the
    // limiter meter are never read.
    QStringList getInitializeStrings() const override;

    QString name = QStringLiteral("Output"); // channel name (NAME)
    QString routing = QStringLiteral("MIX"); // source routed to the output (ROUTING)
    bool phase = false; // polarity: true = INV, false = NOR
    bool delayEnable = false; // delay on (DELAY/ENABLE)
    QString delayTime = QStringLiteral("0.00"); // delay time (DELAY/TIME)
    bool testToneEnable = false; // test tone on this output (TESTTONE)
    OutputEq eq; // equaliser (block EQ)
    Limiter limiter; // limiter (block LIMIT)
};
