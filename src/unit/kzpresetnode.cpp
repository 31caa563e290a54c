/*
 * Gives each preset row its values and tells bound screens about later changes. The constructors
 * fill the fields without signals, while the setters compare first and signal only a real change.
 */
#include "unit/kzpresetnode.h"

KzPresetNode::KzPresetNode(QObject *parent)
    : QObject(parent)
{
}

KzPresetNode::KzPresetNode(const QString &presetName, bool lock, int no, QObject *parent)
    : QObject(parent)
    , m_presetName(presetName)
    , m_lock(lock)
    , m_no(no)
{
}

KzPresetNode::~KzPresetNode() = default;

void KzPresetNode::setPresetName(const QString &name)
{
    if (m_presetName == name)
        return;
    m_presetName = name;
    emit presetNameChanged();
}

// Changes only this row's flag; no command goes to the unit from here.
void KzPresetNode::setLock(bool lock)
{
    if (m_lock == lock)
        return;
    m_lock = lock;
    emit lockChanged();
}

void KzPresetNode::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
}

void KzPresetNode::setNo(int no)
{
    if (m_no == no)
        return;
    m_no = no;
    emit noChanged();
}
