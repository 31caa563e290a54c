/*
 * Holds the name, lock, selection mark and slot number that a screen shows for one preset, as
 * properties with change signals. KzPresetList keeps pointers to these rows.
 */
#pragma once

#include <QObject>
#include <QString>

// One row of "presetModel": a used preset slot of the unit.
class KzPresetNode : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString presetName READ presetName WRITE setPresetName NOTIFY presetNameChanged)
    Q_PROPERTY(bool lock READ lock WRITE setLock NOTIFY lockChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(int no READ no WRITE setNo NOTIFY noChanged)
public:
    explicit KzPresetNode(QObject *parent = nullptr);
    // Fills a row in one step; it starts unselected, since there is no argument for that.
    KzPresetNode(const QString &presetName, bool lock, int no, QObject *parent = nullptr);
    ~KzPresetNode() override;

    QString presetName() const { return m_presetName; }
    void setPresetName(const QString &name);
    bool lock() const { return m_lock; }
    void setLock(bool lock);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    int no() const { return m_no; }
    void setNo(int no);

signals:
    void presetNameChanged();
    void lockChanged();
    void selectedChanged();
    void noChanged();

private:
    QString m_presetName;
    bool m_lock = false;
    bool m_selected = false;
    // Zero until set, which is outside the 1 to 50 range that KzPresetList accepts as slots.
    int m_no = 0;
};
