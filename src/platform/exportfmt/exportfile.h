#pragma once
// Shared by the writers: writing a whole file at once, and the plain form of a
// raw value.

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace ExportFile {

// Writes data through a temporary file and a rename; on failure leaves any
// earlier file as it was and sets *error to a Greek message naming the file.
bool save(const QString &path, const QByteArray &data, QString *error);

// Raw value as text independent of the locale: numbers in the shortest exact
// form with a decimal point, dates as ISO 8601; an invalid value gives "".
QString plainValue(const QVariant &value);

// True for values a spreadsheet stores as a number.
bool isNumeric(const QVariant &value);

} // namespace ExportFile
