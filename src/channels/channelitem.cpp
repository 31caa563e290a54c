#include "channels/channelitem.h"

#include <cmath>

ChannelItem::ChannelItem(const QString &text)
    : m_text(text)
{
}

QString ChannelItem::section(int i) const
{
    return m_text.section(QLatin1Char('/'), i, i);
}

int ChannelItem::number() const
{
    bool ok = false;
    const int n = section(0).toInt(&ok, 10);
    return ok ? n : 0;
}

uint ChannelItem::unsignedNumber() const
{
    bool ok = false;
    const uint n = section(0).toUInt(&ok, 10);
    return ok ? n : 0u;
}

bool ChannelItem::isChannelIn(int count) const
{
    const int n = number();
    return n >= 1 && n <= count;
}

QString ChannelItem::rest() const
{
    const int first = m_text.indexOf(QLatin1Char('/'));
    if (first < 0)
        return QString();
    const int second = m_text.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return QString();
    return m_text.mid(second + 1);
}

bool ChannelItem::startsWith(const QString &section, const QString &keyword)
{
    return section.startsWith(keyword, Qt::CaseInsensitive);
}

bool ChannelItem::flag(const QString &section, const QString &setWord)
{
    return section.endsWith(setWord, Qt::CaseInsensitive);
}

QString ChannelItem::valueOf(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 1);
}

QString ChannelItem::nameOf(const QString &value)
{
    QString name = value;
    name.remove(QLatin1Char('"'));
    return name;
}

int ChannelItem::qIndex(const QString &value)
{
    static const double series[] = { 0.25, 0.5, 1.0, 2.0, 4.0, 8.0 };
    bool ok = false;
    const double q = value.toDouble(&ok);
    if (ok) {
        for (int i = 0; i < 6; ++i) {
            if (std::abs(q - series[i]) < 1e-9)
                return i;
        }
    }
    return 6;
}
