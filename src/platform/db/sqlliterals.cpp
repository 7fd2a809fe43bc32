#include "platform/db/sqlliterals.h"

namespace SqlLiteral {

QString DateToSqlLiteral(const QDate &date)
{
    // Built from the numbers, never through a locale's date format: a Greek
    // workstation would otherwise write the day first.
    return QStringLiteral("#%1/%2/%3#")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString DateToSqlLiteral(const QDateTime &dateTime) { return DateToSqlLiteral(dateTime.date()); }

QString QuoteText(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace SqlLiteral
