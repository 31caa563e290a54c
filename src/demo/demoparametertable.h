#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// The default parameter table of a demo unit. Every demo model gets the same
// 568 common rows; only the three identity rows in front of them differ.
class DemoParameterTable {
public:
    using Row = QPair<QString, QString>; // key, value as a command line carries it

    static constexpr int kModelCount = 7;
    static constexpr int kIdentityRowCount = 3;
    static constexpr int kCommonRowCount = 568;

    static bool isValidModel(int model) { return model >= 1 && model <= kModelCount; }
    // True for the four-input models (1 and 2).
    static bool isInputModel(int model) { return model == 1 || model == 2; }

    // DEVICE/NAME, DEVICE/MODELNAME and DEVICE/SERIAL of one model; empty
    // for a model outside 1 to 7.
    static QVector<Row> identityRows(int model);
    static QVector<Row> commonRows();
    // identityRows(model) followed by commonRows(); empty for a bad model.
    static QVector<Row> rows(int model);
};
