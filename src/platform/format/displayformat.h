#pragma once
#include <QLocale>
#include <QString>
#include <QVariant>

// The text a view shows for a stored value under a field's display pattern:
// numbers through NumberPattern, dates and times through formatDateTime. A null
// shows as nothing; a value without a pattern shows in the locale's plain form.
QString formatValue(const QVariant &value, const QString &pattern, const QLocale &locale);

// Reads what a user typed for a field of the given kind of value (a number in
// the locale's own notation, a date as the locale or ISO writes it). Empty text
// is a null; text that is not such a value gives an invalid QVariant and sets
// *ok to false.
QVariant parseValue(const QString &text, QMetaType::Type type, const QLocale &locale, bool *ok);
