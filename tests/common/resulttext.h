#pragma once
// Results of a statement as short strings, so a test compares them in one line.

#include "platform/db/engine.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace ResultText {

inline QStringList columnNames(const ResultSet &rs)
{
    QStringList out;
    for (const auto &c : rs.columns)
        out << c.name;
    return out;
}

// Rows as "a|b|c": nulls as "∅", reals to the given significant digits, dates
// and times as ISO text.
inline QStringList rows(const ResultSet &rs, int significantDigits = 17)
{
    QStringList out;
    for (const auto &row : rs.rows) {
        QStringList cells;
        for (const QVariant &v : row) {
            if (!v.isValid())
                cells << QStringLiteral("∅");
            else if (v.typeId() == QMetaType::Double)
                cells << QString::number(v.toDouble(), 'g', significantDigits);
            else if (v.typeId() == QMetaType::QDate)
                cells << v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QDateTime)
                cells << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace ResultText
