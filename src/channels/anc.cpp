/*
 * Spells the protocol words of the ANC block and builds the paths of the items to be read from the
 * unit. The same word can serve at two levels, so only the full path tells items apart: ANC/THRE
 * and ANC/GAP/THRE, or ANC/TIME and ANC/GAP/TIME.
 */
#include "channels/anc.h"

const QString Anc::PARAM = QStringLiteral("ANC");
const QString Anc::PARAM_ENABLE = QStringLiteral("ENABLE");
const QString Anc::PARAM_ENABLE_ON = QStringLiteral("ON");
const QString Anc::PARAM_ENABLE_OFF = QStringLiteral("OFF");
const QString Anc::PARAM_SRC = QStringLiteral("SRC");
const QString Anc::PARAM_THRESHOLD = QStringLiteral("THRE");
const QString Anc::PARAM_GAP = QStringLiteral("GAP");
const QString Anc::PARAM_GAP_TIME = QStringLiteral("TIME");
const QString Anc::PARAM_GAP_THRESHOLD = QStringLiteral("THRE");
const QString Anc::PARAM_MAXGAIN = QStringLiteral("MAXGAIN");
const QString Anc::PARAM_MINGAIN = QStringLiteral("MINGAIN");
const QString Anc::PARAM_RATIO = QStringLiteral("RATIO");
const QString Anc::PARAM_TIME = QStringLiteral("TIME");

QStringList Anc::getInitializeStrings() const
{
    // Both prefixes end in a slash, so a key is appended directly; gap extends block to "ANC/GAP/"
    // for the two nested items.
    const QString block = PARAM + QLatin1Char('/');
    const QString gap = block + PARAM_GAP + QLatin1Char('/');
    return { block + PARAM_ENABLE, block + PARAM_SRC, block + PARAM_THRESHOLD, gap + PARAM_GAP_TIME,
        gap + PARAM_GAP_THRESHOLD, block + PARAM_MAXGAIN, block + PARAM_MINGAIN,
        block + PARAM_RATIO, block + PARAM_TIME };
}
