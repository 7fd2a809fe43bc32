#pragma once
// A pivot field carried by drag and drop between the areas and the field list.

#include <QMimeData>
#include <QString>

namespace PivotFieldMime {

inline const QString Type = QStringLiteral("application/x-domora-pivot-field");

inline QMimeData *create(const QString &field)
{
    auto *data = new QMimeData;
    data->setData(Type, field.toUtf8());
    return data;
}

inline QString fieldOf(const QMimeData *data)
{
    return data && data->hasFormat(Type) ? QString::fromUtf8(data->data(Type)) : QString();
}

} // namespace PivotFieldMime
