#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class MixerProtocol;
class KzPresetNode;

// The client's picture of the unit's 50 preset slots and the builder of every
// preset command. Commands are queued on the unit's connection and followed by
// a full re-read; the rows ("presetModel") change only when that re-read ends.
// Also plans the export of presets into files and names imported presets.
class KzPresetList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int numOfPresets READ numOfPresets NOTIFY numOfPresetsChanged)
    Q_PROPERTY(int currentPreset READ currentPreset NOTIFY currentPresetChanged)
    Q_PROPERTY(bool compare READ compare NOTIFY compareChanged)
    Q_PROPERTY(QString currentPresetName READ currentPresetName NOTIFY currentPresetNameChanged)
    Q_PROPERTY(QString presetCurrentName READ presetCurrentName NOTIFY presetCurrentNameChanged)
public:
    static const QString PARAM;
    static const QString PARAM_CURRENT;
    static const QString PARAM_LOAD;
    static const QString PARAM_SAVE;
    static const QString PARAM_COMPARE;
    static const QString PARAM_COMPARE_SAME;
    static const QString PARAM_COMPARE_DIFFERENT;
    static const QString PARAM_CURRENT_NAME;
    static const QString PARAM_NAME;
    static const QString PARAM_LOCK;
    static const QString PARAM_LOCK_ON;
    static const QString PARAM_LOCK_OFF;
    static const QString PARAM_COPY;
    static const QString PARAM_CLEAR;
    static const QString PARAM_CLEARED;

    static constexpr int kNumOfPresets = 50;
    static constexpr int kMaxNameBytes = 96;

    explicit KzPresetList(QObject *parent = nullptr);
    ~KzPresetList() override;

    Q_INVOKABLE void initialize();
    Q_INVOKABLE void initializeForImport();
    Q_INVOKABLE void exportToFile(int target_no, QString model_name);
    Q_INVOKABLE void cleared(int target);
    Q_INVOKABLE void save(int target, QString preset_name);
    Q_INVOKABLE void load(int target_no);
    Q_INVOKABLE void lock(int target_no, bool f_lock);
    Q_INVOKABLE void copy(int src_no);
    Q_INVOKABLE void setName(int target, QString name);
    Q_INVOKABLE void setCurrentName(QString name);
    Q_INVOKABLE void clearPresetDataToUI();
    Q_INVOKABLE void selectedDelete();
    Q_INVOKABLE void selectedExport(QString modelname);
    Q_INVOKABLE void setVirtualDevice(bool arg);

    // For the session hub.
    void receivedDataPreset(const QString &text);
    void presetDataToUI();
    // The hub calls this when the read tagged PRESETGETFORIMPORT has come
    // back (the one re-read whose end does not publish the rows).
    void importReadCompleted();
    QStringList getInitializeStrings() const;
    int get_cleared_preset_no() const;
    int getIndexFromPresetNo(int no) const;
    QString getNewPresetNameCandidate(QString name, bool keepFirst) const;
    void setNameInternal(int n, QString name);
    void decideCurrentPresetName();

    // Export and import steps.
    void startExportToFile();
    void completedExportToFile();
    void completedImportFromFile(QString data);

    int numOfPresets() const { return kNumOfPresets; }
    int currentPreset() const { return m_currentPreset; }
    bool compare() const { return m_compare; }
    QString currentPresetName() const { return m_currentPresetName; }
    QString presetCurrentName() const { return m_presetCurrentName; }
    QString fileExtension() const { return m_fileExtension; }
    QList<KzPresetNode *> presetNodes() const { return m_presetNodes; }
    // True from a re-read's start until its end: the slot table is then
    // incomplete and must not be used to pick a free slot.
    bool readPending() const { return m_readPending; }
    // File name of the export in progress (empty when none runs).
    QString exportFileName() const { return m_exportRunning ? m_exportFile : QString(); }

    MixerProtocol *mixerProtocol = nullptr;

signals:
    void numOfPresetsChanged();
    void currentPresetChanged();
    void compareChanged();
    void currentPresetNameChanged();
    void presetCurrentNameChanged();
    void presetListCompleted();

private:
    struct ExportEntry {
        enum State { Running, Written, Failed, Skipped };
        QString presetName;
        QString fileName;
        State state = Running;
    };

    void queueGet(const QString &text);
    void queueSet(const QString &text);
    void raiseMessage(const QString &text);
    void resetSlots();
    void refresh();
    void busy();
    bool isValidSlot(int no) const { return no >= 1 && no <= kNumOfPresets; }
    bool acceptName(const QString &name);
    bool isLockedPreset(int no) const;
    QString presetNameOf(int no) const;
    bool refuseLocked(int no, const QString &message);
    void publish(QList<KzPresetNode *> rows);
    void beginExportBatch(const QString &modelName);
    bool startNextExport();
    void finishExport();

    int m_currentPreset = 1;
    bool m_compare = false;
    QString m_currentPresetName;
    QString m_presetCurrentName;
    QString m_fileExtension;
    std::array<bool, kNumOfPresets> m_presetLocked {};
    std::array<bool, kNumOfPresets> m_presetCleared {};
    std::array<QString, kNumOfPresets> m_presetNames;
    QList<KzPresetNode *> m_presetNodes;
    QList<int> m_exportQueue;
    QList<QString> m_exportQueueNames; // names when queued, for a row that vanishes
    QList<ExportEntry> m_exportLog;
    QString m_exportModelName;
    QString m_exportFile;
    bool m_exportRunning = false;
    bool m_readPending = false;
    QStringList m_messagesAfterRead;
};
