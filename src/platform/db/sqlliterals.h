#pragma once
// Values written into statements of the program's dialect. Windows that build
// a condition from what the user chose (a period, a typed pattern) go through
// these, so a quote in a name or the workstation's locale never changes what
// the statement means.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace SqlLiteral {

// "#MM/DD/YYYY#", zero padded, the time of day dropped, whatever the locale.
QString DateToSqlLiteral(const QDate &date);
QString DateToSqlLiteral(const QDateTime &dateTime);

// 'text' with every single quote inside doubled.
QString QuoteText(const QString &text);

} // namespace SqlLiteral

using SqlLiteral::DateToSqlLiteral;
