#pragma once

#include <QObject>
#include <QString>

// One row of a demo unit's parameter table: a parameter path and its value in
// the form a command line carries it (names keep their double quotes).
class Settings : public QObject {
    Q_OBJECT
public:
    Settings(const QString &key, const QString &value);
    ~Settings() override;

    QString key;
    QString value;
};
