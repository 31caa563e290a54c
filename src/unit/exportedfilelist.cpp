#include "unit/exportedfilelist.h"

#include "channels/commandvalue.h"
#include "core/globals.h"
#include "core/logging.h"
#include "unit/exportedfilenode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVariant>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {

const QString kForbidden = QStringLiteral("/\\\":?|<>");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kMsgDeleteLocked = QStringLiteral("ERROR\nCAN NOT DELETE A LOCKED FILE.\n\n");
const QString kMsgDeleteFailed = QStringLiteral("ERROR\nCAN NOT DELETE THE FILE.\n\n");
const QString kMsgRenameFailed = QStringLiteral("ERROR\nCAN NOT RENAME THE FILE.\n\n");

// A file's name up to its last full stop (the whole name without one): the
// name of its lock marker without ".lock".
QString stemOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

bool isMarker(const QString &entry)
{
    return entry.endsWith(kLockSuffix, Qt::CaseInsensitive);
}

// True when one of the entries, other than a marker, is a file whose marker
// is stem + ".lock" (compared case-sensitively, as the listing matches them).
bool hasFileOfStem(const QStringList &entries, const QString &stem)
{
    for (const QString &entry : entries) {
        if (!isMarker(entry) && stemOf(entry) == stem)
            return true;
    }
    return false;
}

// Removes a marker whose file has gone, so that it cannot lock a later file
// that happens to get the same name.
void removeStrayMarkerFile(const QString &path)
{
    qCDebug(lcUnit) << "ExportedFileList: removing lock marker without a file"
                    << QFileInfo(path).fileName();
    if (!QFile::remove(path))
        qCWarning(lcUnit) << "ExportedFileList: cannot remove" << path;
}

} // namespace

ExportedFileList::ExportedFileList(QObject *parent)
    : QObject(parent)
{
    const QStringList docs = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty() || docs.first().isEmpty()) {
        // Without a Documents location there is no folder: listings stay empty
        // and every file operation fails.
        qCWarning(lcUnit) << "ExportedFileList: no Documents location; exported files disabled";
    } else {
        m_dirPath = docs.first() + QStringLiteral("/palvero/exportedfiles");
        if (!QDir().mkpath(m_dirPath))
            qCWarning(lcUnit) << "ExportedFileList: cannot create" << m_dirPath;
    }
    m_dirName = m_dirPath;
    emit dirNameChanged();
}

ExportedFileList::~ExportedFileList()
{
    qDeleteAll(m_fileNodes);
}

void ExportedFileList::setVirtualDevice(bool arg)
{
    m_fileExtension = arg ? QStringLiteral(".plvcmd") : QStringLiteral(".plvpreset");
}

void ExportedFileList::updateFileList()
{
    QList<ExportedFileNode *> rows;
    QDir dir(m_dirPath);
    if (!m_dirPath.isEmpty() && dir.exists()) {
        const QStringList entries = dir.entryList(
            QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QString &entry : entries) {
            if (entry.endsWith(m_fileExtension, Qt::CaseInsensitive))
                rows.append(new ExportedFileNode(entry, false));
        }
        for (const QString &entry : entries) {
            if (!isMarker(entry))
                continue;
            const QString stem = entry.left(entry.size() - kLockSuffix.size());
            if (!hasFileOfStem(entries, stem)) {
                removeStrayMarkerFile(dir.filePath(entry));
                continue;
            }
            const QString locked = stem + m_fileExtension;
            for (ExportedFileNode *row : qAsConst(rows)) {
                if (row->fileName() == locked) {
                    row->setLock(true);
                    break;
                }
            }
        }
    }
    publish(rows);
}

void ExportedFileList::clearFileList()
{
    publish({});
}

void ExportedFileList::publish(QList<ExportedFileNode *> rows)
{
    const QList<ExportedFileNode *> previous = m_fileNodes;
    m_fileNodes = rows;
    if (rootContext) {
        QList<QObject *> objects;
        objects.reserve(m_fileNodes.size());
        for (ExportedFileNode *row : qAsConst(m_fileNodes))
            objects.append(row);
        rootContext->setContextProperty(
            QStringLiteral("binfilelist"), QVariant::fromValue(objects));
    }
    // A screen may still hold the old rows until it has seen the new list.
    for (ExportedFileNode *row : previous)
        row->deleteLater();
}

bool ExportedFileList::isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || CommandValue::isControl(c))
            return false;
    }
    return true;
}

bool ExportedFileList::isListed(const QString &name) const
{
    for (const ExportedFileNode *row : m_fileNodes) {
        if (row->fileName() == name)
            return true;
    }
    return false;
}

bool ExportedFileList::acceptListedName(const char *operation, const QString &name) const
{
    if (m_dirPath.isEmpty()) {
        qCWarning(lcUnit).noquote()
            << QStringLiteral("ExportedFileList::%1: no folder").arg(QLatin1String(operation));
        return false;
    }
    if (!isBareFileName(name)) {
        qCWarning(lcUnit).noquote()
            << QStringLiteral("ExportedFileList::%1: refused, not a plain file name of the folder:")
                   .arg(QLatin1String(operation))
            << name.toUtf8().toPercentEncoding(" ");
        return false;
    }
    if (!isListed(name)) {
        qCWarning(lcUnit).noquote()
            << QStringLiteral("ExportedFileList::%1: refused, not in the current listing:")
                   .arg(QLatin1String(operation))
            << name;
        return false;
    }
    return true;
}

QString ExportedFileList::markerPath(const QString &fileName) const
{
    return m_dirPath + QLatin1Char('/') + stemOf(fileName) + kLockSuffix;
}

QStringList ExportedFileList::folderEntries() const
{
    return QDir(m_dirPath).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

bool ExportedFileList::isLocked(const QString &fileName) const
{
    return QFileInfo::exists(markerPath(fileName));
}

// A file about to get this name must not be locked by a marker that a file
// of that name left behind.
void ExportedFileList::removeStrayMarker(const QString &fileName)
{
    const QString marker = markerPath(fileName);
    if (QFileInfo::exists(marker) && !hasFileOfStem(folderEntries(), stemOf(fileName)))
        removeStrayMarkerFile(marker);
}

void ExportedFileList::lockFile(QString tmp)
{
    if (!acceptListedName("lockFile", tmp))
        return;
    QFile marker(markerPath(tmp));
    if (marker.exists())
        return;
    if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        qCWarning(lcUnit) << "ExportedFileList::lockFile:" << marker.errorString();
}

void ExportedFileList::unlockFile(QString tmp)
{
    if (!acceptListedName("unlockFile", tmp))
        return;
    const QString marker = markerPath(tmp);
    if (QFileInfo::exists(marker) && !QFile::remove(marker))
        qCWarning(lcUnit) << "ExportedFileList::unlockFile: cannot remove" << marker;
}

void ExportedFileList::deleteFile(QString tmp)
{
    if (!acceptListedName("deleteFile", tmp))
        return;
    const QString path = m_dirPath + QLatin1Char('/') + tmp;
    if (isLocked(tmp)) {
        // Only an unlocked file can be deleted, so no marker goes with it
        // (a marker another file shares stays, too).
        qCDebug(lcUnit) << "ExportedFileList::deleteFile: refused, the file is locked:" << tmp;
        emit userMessage(kMsgDeleteLocked + tmp);
    } else if (!QFile::remove(path) && QFileInfo::exists(path)) {
        qCWarning(lcUnit) << "ExportedFileList::deleteFile: cannot remove" << tmp;
        emit userMessage(kMsgDeleteFailed + tmp);
    }
    updateFileList();
}

void ExportedFileList::renameFile(QString tmp, QString newName)
{
    if (!acceptListedName("renameFile", tmp))
        return;
    if (!isBareFileName(newName)) {
        qCWarning(lcUnit).noquote() << "ExportedFileList::renameFile: refused new name"
                                    << newName.toUtf8().toPercentEncoding(" ");
        return;
    }
    const QString from = m_dirPath + QLatin1Char('/') + tmp;
    const QString to = m_dirPath + QLatin1Char('/') + newName;
    const QString oldMarker = markerPath(tmp);
    const QString newMarker = markerPath(newName);
    // Markers differing only in case are one file where names ignore case.
    const bool oneMarker = oldMarker == newMarker
        || (oldMarker.compare(newMarker, Qt::CaseInsensitive) == 0 && QFileInfo::exists(oldMarker)
            && QFileInfo(oldMarker) == QFileInfo(newMarker));
    const bool locked = isLocked(tmp);
    if (!oneMarker)
        removeStrayMarker(newName);

    // The lock goes with the file: the new marker is made first (never over
    // an existing one, which locks the new name already), the old one is
    // removed only once the file has its new name.
    bool madeMarker = false;
    if (locked && !oneMarker && !QFileInfo::exists(newMarker)) {
        QFile marker(newMarker);
        if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            qCWarning(lcUnit) << "ExportedFileList::renameFile: cannot lock the new name" << newName
                              << marker.errorString();
            emit userMessage(kMsgRenameFailed + tmp);
            updateFileList();
            return;
        }
        madeMarker = true;
    }
    // QFile::rename refuses an existing target, so no file is replaced.
    if (!QFile::rename(from, to)) {
        qCWarning(lcUnit) << "ExportedFileList::renameFile: cannot rename" << tmp << "to"
                          << newName;
        if (madeMarker)
            QFile::remove(newMarker);
        emit userMessage(kMsgRenameFailed + tmp);
        updateFileList();
        return;
    }
    if (locked && oneMarker && oldMarker != newMarker) {
        // Only the case differs: the marker takes the new spelling.
        if (!QFile::rename(oldMarker, newMarker))
            qCWarning(lcUnit) << "ExportedFileList::renameFile: cannot rename marker of" << tmp;
    } else if (locked && !oneMarker && !hasFileOfStem(folderEntries(), stemOf(tmp))) {
        // Kept while another file (another extension) shares it.
        if (!QFile::remove(oldMarker))
            qCWarning(lcUnit) << "ExportedFileList::renameFile: cannot remove" << oldMarker;
    }
    updateFileList();
}

bool ExportedFileList::importFile(QString tmp)
{
    if (!acceptListedName("importFile", tmp)) {
        fileBuffer.clear();
        return false;
    }
    return loadFileToBuffer(m_dirPath + QLatin1Char('/') + tmp);
}

bool ExportedFileList::loadFileToBuffer(QString path)
{
    fileBuffer.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUnit) << "ExportedFileList::loadFileToBuffer:" << path << file.errorString();
        return false;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcUnit) << "ExportedFileList::loadFileToBuffer:" << path << file.errorString();
        return false;
    }
    fileBuffer = data;
    return true;
}

bool ExportedFileList::checkFileExist(QString name) const
{
    for (const ExportedFileNode *row : m_fileNodes) {
        if (row->fileName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ExportedFileList::cocoa(QString &s)
{
    for (const QChar c : kForbidden)
        s.remove(c);
}

void ExportedFileList::coconut(QString &s)
{
    for (const QChar c : kForbidden)
        s.replace(c, QLatin1Char('_'));
}

QString ExportedFileList::chooseExportFileName(
    const QString &unitName, const QString &presetName, const QString &extension) const
{
    QString unit = unitName;
    cocoa(unit);
    const QString base = unit + QLatin1Char('_') + presetName;
    auto finish = [&extension](QString s) {
        coconut(s);
        // A control character has no business in a file name and would make
        // the file impossible to import, rename or delete later.
        for (QChar &c : s) {
            if (CommandValue::isControl(c))
                c = QLatin1Char('_');
        }
        return s + extension;
    };
    QString candidate = finish(base);
    for (int i = 1; checkFileExist(candidate); ++i)
        candidate = finish(base + QStringLiteral("_(%1)").arg(i));
    return candidate;
}

bool ExportedFileList::writeBufferToFile(QString name)
{
    m_lastFilePath.clear();
    if (m_dirPath.isEmpty()) {
        qCWarning(lcUnit) << "ExportedFileList::writeBufferToFile: no folder";
        return false;
    }
    if (!isBareFileName(name)) {
        qCWarning(lcUnit).noquote() << "ExportedFileList::writeBufferToFile: refused file name"
                                    << name.toUtf8().toPercentEncoding(" ");
        return false;
    }
    const QString target = m_dirPath + QLatin1Char('/') + name;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        qCWarning(lcUnit) << "ExportedFileList::writeBufferToFile:" << name << "exists already";
        return false;
    }
    removeStrayMarker(name);

    // The bytes go to a temporary file first, which gets its real name only
    // once it is complete: a failed write never leaves a partial preset file.
    QTemporaryFile temp(m_dirPath + QStringLiteral("/.palvero-export-XXXXXX.part"));
    temp.setAutoRemove(true);
    if (!temp.open()) {
        qCWarning(lcUnit) << "ExportedFileList::writeBufferToFile:" << name << temp.errorString();
        return false;
    }
    if (temp.write(fileBuffer) != fileBuffer.size() || !temp.flush()) {
        qCWarning(lcUnit) << "ExportedFileList::writeBufferToFile:" << name << temp.errorString();
        return false;
    }

#ifdef Q_OS_UNIX
    if (::fsync(temp.handle()) != 0) {
        qCWarning(lcUnit) << "ExportedFileList::writeBufferToFile:" << name << std::strerror(errno);
        return false;
    }
    // link() gives the complete file its name atomically and fails when the
    // name is taken, so an existing file is never replaced.
    if (::link(
            QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData())
        == 0) {
        m_lastFilePath = target;
        return true; // the temporary name is removed with `temp`
    }
    const int err = errno;
    if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS) {
        qCWarning(lcUnit) << "ExportedFileList::writeBufferToFile:" << name << std::strerror(err);
        return false;
    }
    // The file system has no hard links: fall back to a rename that refuses
    // an existing target.
#endif
    temp.close();
    if (!temp.rename(target)) {
        qCWarning(lcUnit) << "ExportedFileList::writeBufferToFile:" << name << temp.errorString();
        return false;
    }
    temp.setAutoRemove(false);
    m_lastFilePath = target;
    return true;
}

bool ExportedFileList::writePresetFile(const QString &fileName, const QByteArray &bytes)
{
    fileBuffer = bytes;
    return writeBufferToFile(fileName);
}

PresetFileStore *PresetFileStore::current()
{
    return g_exportedFile;
}
