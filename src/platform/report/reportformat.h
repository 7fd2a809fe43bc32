#pragma once
#include <QString>
#include <QVariant>

// How a report shows a value: through the object's display pattern when it
// has one ("0,.00;(-0,.00);#,.##" for numbers, "dd/mm/yyyy" for dates),
// otherwise in the default locale. A null shows as nothing.
namespace ReportFormat {
QString display(const QVariant &value, const QString &pattern);
}
