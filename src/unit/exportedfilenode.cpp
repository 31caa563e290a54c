/*
 * Holds a row's file name and lock flag; each setter returns early on an equal value, so its
 * signal is emitted only for a real change.
 */
#include "unit/exportedfilenode.h"

ExportedFileNode::ExportedFileNode(const QString &fileName, bool lock, QObject *parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_lock(lock)
{
}

ExportedFileNode::~ExportedFileNode() = default;

void ExportedFileNode::setFileName(const QString &name)
{
    if (m_fileName == name)
        return;
    m_fileName = name;
    emit fileNameChanged();
}

void ExportedFileNode::setLock(bool lock)
{
    if (m_lock == lock)
        return;
    m_lock = lock;
    emit valueChanged();
}
