#pragma once
// Rows compared as short strings: "MyAmount=150 MyDebit=null". Numbers are
// written with 17 significant digits, so a formula that loses exactness by
// evaluating in another order shows up as 207.00000000000003, not 207.

#include "data/fieldrow.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

inline QString valueText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return v.toString();
    }
}

inline QString rowText(const FieldRow &row, const QStringList &fields)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << f + QLatin1Char('=') + valueText(row.value(f));
    return parts.join(QLatin1Char(' '));
}
