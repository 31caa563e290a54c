#pragma once

#include "channels/changesinflight.h"
#include "unit/area.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class MixerProtocol;

// The four areas of the operator application: names, passwords, source
// selection and volumes. Read at login, kept as the unit reports them (a
// signal only on a change), changed by command.
class ExtZR4K : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList areaName READ getAreaName NOTIFY areaNameChanged)
    Q_PROPERTY(QStringList areaPassword READ getAreaPassword NOTIFY areaPasswordChanged)
    Q_PROPERTY(QStringList areaVolume READ getAreaVolume NOTIFY areaVolumeChanged)
    Q_PROPERTY(QStringList areaSrcSelectTarget READ getAreaSrcSelectTarget NOTIFY
            areaSrcSelectTargetChanged)
    Q_PROPERTY(QStringList areaSrcSelectSrc READ getAreaSrcSelectSrc NOTIFY areaSrcSelectSrcChanged)
    Q_PROPERTY(QList<bool> areaSrcSelectVolume READ getAreaSrcSelectVolume NOTIFY
            areaSrcSelectVolumeChanged)

public:
    explicit ExtZR4K(QObject *parent = nullptr);
    ~ExtZR4K() override;

    static constexpr int AREAS = 4;
    // Area names and passwords longer than this many bytes are cut.
    static constexpr int TEXT_BUDGET = 96;

    // Called by the hub.
    void initialize();
    void receivedDataArea(QString const &text);

    // Invokable from the screens; the area index is zero-based.
    Q_INVOKABLE void setAreaName(int n, QString s);
    Q_INVOKABLE void setAreaPassword(uint n, QString s);
    Q_INVOKABLE void setAreaVolume(int areaNo, int volNo, QString s);
    Q_INVOKABLE void setAreaSrcSelectTarget(int n, QString s);
    Q_INVOKABLE void setAreaSrcSelectSrc(int areaNo, int srcNo, QString s);
    Q_INVOKABLE void setAreaSrcSelectVolume(int n, bool b);

    QStringList getAreaName() const;
    QStringList getAreaPassword() const;
    QStringList getAreaVolume() const;
    QStringList getAreaSrcSelectTarget() const;
    QStringList getAreaSrcSelectSrc() const;
    QList<bool> getAreaSrcSelectVolume() const;

    // The connection that takes the commands; set by the hub, not owned.
    MixerProtocol *mixerProtocol = nullptr;
    Area area[AREAS];

signals:
    void areaNameChanged();
    void areaPasswordChanged();
    void areaVolumeChanged();
    void areaSrcSelectTargetChanged();
    void areaSrcSelectSrcChanged();
    void areaSrcSelectVolumeChanged();

private:
    // Returns whether the connection took the item.
    bool queueSet(const QString &item);
    QString areaPath(int n, const QString &key) const;
    QString quotedText(const QString &s) const;
    void setOnePerValue(int areaNo, int slot, const QString &s, const QString *stored,
        int slotCount, const QString &key);

    ChangesInFlight inFlight;
};
