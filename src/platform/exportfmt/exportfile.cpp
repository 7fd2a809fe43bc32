/*
 * Helpers shared by the export writers. save writes a whole file through QSaveFile. isNumeric and
 * plainValue classify and render a QVariant without regard to the locale, so the XML and
 * spreadsheet writers read raw values the same way.
 */
#include "platform/exportfmt/exportfile.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

bool ExportFile::save(const QString &path, const QByteArray &data, QString *error)
{
    // The chain stops at the first step that fails. An open that fails, a commit that fails, or a
    // write that returns fewer bytes than data holds all count as failure.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\":\n%2")
                     .arg(QFileInfo(path).absoluteFilePath(), file.errorString());
    // Drops whatever reached the temporary file, so path keeps any earlier content.
    file.cancelWriting();
    return false;
}

bool ExportFile::isNumeric(const QVariant &value)
{
    // Booleans, strings and dates are not numeric here, so the spreadsheet writer stores them as
    // text or as date serials instead.
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString ExportFile::plainValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        // QString::number ignores the locale, so the point is always '.'. FloatingPointShortest
        // gives the fewest digits that read back as the same double, e.g. 0.1 comes out as "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}
