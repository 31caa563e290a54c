#pragma once

#include <QByteArray>
#include <QString>

// Where a finished export goes: the preset transfer hands over the whole
// preset and its file name, and is told whether the file was written. The
// exported-file store of the unit layer implements it.
class PresetFileStore {
public:
    virtual ~PresetFileStore();

    // Writes `bytes` as the file `fileName`, whole or not at all.
    virtual bool writePresetFile(const QString &fileName, const QByteArray &bytes) = 0;

    // The application's one store, or nullptr when there is none; defined by
    // the layer that owns the store.
    static PresetFileStore *current();
};
