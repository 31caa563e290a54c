#pragma once

#include <QObject>
#include <QString>

// One row of the "binfilelist" listing: a preset file of the exported-file
// folder and whether its lock marker exists.
class ExportedFileNode : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(bool lock READ lock WRITE setLock NOTIFY valueChanged)
public:
    explicit ExportedFileNode(
        const QString &fileName = QString(), bool lock = false, QObject *parent = nullptr);
    ~ExportedFileNode() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    bool lock() const { return m_lock; }
    void setLock(bool lock);

signals:
    void fileNameChanged();
    void valueChanged();

private:
    QString m_fileName;
    bool m_lock = false;
};
