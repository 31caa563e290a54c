#pragma once

#include "protocol/presetfilestore.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ExportedFileNode;

// The application's store of exported preset files: the folder
// Documents/palvero/exportedfiles, its listing for the screens ("binfilelist"),
// an empty ".lock" marker per locked file, and the byte buffer through which a
// preset passes between the unit and a file. One instance for the whole run.
class ExportedFileList : public QObject, public PresetFileStore {
    Q_OBJECT
    Q_PROPERTY(QString dirName READ dirName WRITE setDirName NOTIFY dirNameChanged)
public:
    explicit ExportedFileList(QObject *parent = nullptr);
    ~ExportedFileList() override;

    Q_INVOKABLE void setVirtualDevice(bool arg);
    Q_INVOKABLE void updateFileList();
    Q_INVOKABLE void clearFileList();
    Q_INVOKABLE void lockFile(QString tmp);
    Q_INVOKABLE void unlockFile(QString tmp);
    Q_INVOKABLE void deleteFile(QString tmp);
    Q_INVOKABLE void renameFile(QString tmp, QString newName);
    // Reads a listed file of the folder whole into fileBuffer.
    Q_INVOKABLE bool importFile(QString tmp);

    // True when a row of the last listing has this name (any case).
    bool checkFileExist(QString name) const;
    // Removes / \ " : ? | < > from s.
    static void cocoa(QString &s);
    // Replaces each of / \ " : ? | < > in s by "_".
    static void coconut(QString &s);
    // Writes fileBuffer whole to a new file of the folder; never overwrites,
    // never leaves a partial file; false on any failure.
    bool writeBufferToFile(QString name);
    // The transfer's way in: takes `bytes` as the buffer and writes it.
    bool writePresetFile(const QString &fileName, const QByteArray &bytes) override;
    bool loadFileToBuffer(QString path);

    // A free name for an exported preset: cleaned unit name, "_", preset name,
    // "_(n)" while the listing holds the name, then the extension.
    QString chooseExportFileName(
        const QString &unitName, const QString &presetName, const QString &extension) const;

    // A name that stays inside the folder: not empty, not "." or "..", no
    // slash, backslash or control character.
    static bool isBareFileName(const QString &name);

    QString dirName() const { return m_dirName; }
    void setDirName(const QString &name) { m_dirName = name; }
    QString dirPath() const { return m_dirPath; }
    QString extension() const { return m_fileExtension; }
    // Full path of the last file writeBufferToFile completed; empty after a failure.
    QString lastFilePath() const { return m_lastFilePath; }
    // Forgets the last written file, so an export that ends before it writes
    // cannot be mistaken for an earlier one of the same name.
    void clearLastFilePath() { m_lastFilePath.clear(); }
    QList<ExportedFileNode *> nodes() const { return m_fileNodes; }

    QByteArray fileBuffer;

signals:
    void dirNameChanged();
    // A refused or failed file operation, for the exported-files page to show.
    void userMessage(const QString &text);

private:
    bool isListed(const QString &name) const;
    bool acceptListedName(const char *operation, const QString &name) const;
    QString markerPath(const QString &fileName) const;
    QStringList folderEntries() const;
    bool isLocked(const QString &fileName) const;
    void removeStrayMarker(const QString &fileName);
    void publish(QList<ExportedFileNode *> rows);

    QList<ExportedFileNode *> m_fileNodes;
    QString m_fileExtension;
    QString m_dirPath;
    QString m_dirName;
    QString m_lastFilePath;
};
