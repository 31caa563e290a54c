#pragma once

#include "demo/metersettings.h"
#include "demo/settings.h"
#include "protocol/demoendpoint.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

// The state of one demo unit: parameter table, 50 preset slots, the
// meter-simulation lists and the commands the unit queues for itself.
// Held by value in every device entry; shared by every link to that unit and
// built once, at the first connection, so it survives reconnections.
class VTcp2 : public QObject, public DemoEndpoint {
public:
    static constexpr int kPresetCount = 50;
    using MeterList = std::vector<std::unique_ptr<MeterSettings>>;

    explicit VTcp2(QObject *parent = nullptr);
    ~VTcp2() override;

    // Builds the state for demo model 1 to 7 on the first call; later calls
    // (and a model outside 1 to 7) change nothing.
    void qvEngine_setup(int model);

    // Mirrors one SET item into the meter-simulation lists. A SET of an
    // analog input's select queues that input's trim reset.
    void qvEngine_meter_offload(QString key, QString value);
    void qvEngine_meter_offload_init_fader();
    void qvEngine_meter_offload_init_mute();

    void directMessage(const QString &msg, const QString &data) override;

    // The transport's way in; each hands the link this unit's state first.
    void setUpModel(int model) override;
    void interpret(DemoLink &link, const QByteArray &data, QByteArray &reply) override;
    bool hasInjectedCommands() const override;
    void takeInjectedCommands(DemoLink &link, QByteArray &reply) override;
    void log(const DemoLink &link, const QString &message) const override;

    // Computes simulated levels into the `level` of every meterList entry.
    void makeMeterValues();

    // Parameter table access: index of the first row whose key equals `key`
    // without regard to case, or -1; and appending a row.
    int findParameter(const QString &key) const;
    void appendParameter(const QString &key, const QString &value);

    static bool isValidPreset(int slot) { return slot >= 1 && slot <= kPresetCount; }

    bool setupDone = false;
    bool mixerMode = false;
    int meterTotal = 0;
    QString injectedCommands;
    // Which logged-in link queued injectedCommands last, and how many ticks
    // of other links have seen them waiting; lets the link that caused a trim
    // reset receive its reply.
    quint64 injectedOwner = 0;
    int injectedWaitTicks = 0;

    std::vector<std::unique_ptr<Settings>> parameters;
    MeterList meterList;
    MeterList faderList;
    MeterList muteList;
    MeterList trimList;
    MeterList selectList;
    MeterList routingList;
    MeterList limiterThresholdList;
    MeterList limiterEnableList;
    bool inputModel = false;

    std::array<QStringList, kPresetCount> presetLines;
    std::array<QString, kPresetCount> presetNames;
    std::array<bool, kPresetCount> presetCleared {};
    std::array<bool, kPresetCount> presetLocked {};
    int currentPreset = 1;

    bool meterRandom = false;
    double meterValue = 0.0;

private:
    QHash<QString, int> m_parameterIndex; // case-folded key -> first row
};
