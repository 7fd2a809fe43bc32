#pragma once
#include "platform/report/reporttemplate.h"

#include <QByteArray>
#include <QString>

// Templates live as XML files under their ".fr3" names in the report folder.
// Saving goes through a temporary file that replaces the old one only when
// complete, so a failure never leaves half a template behind.
namespace TemplateFile {

// On failure the functions return false and put a Greek message for the user in *error.
bool load(const QString &path, ReportTemplate *out, QString *error);
bool save(const QString &path, const ReportTemplate &tmpl, QString *error);

QByteArray toXml(const ReportTemplate &tmpl);
bool fromXml(const QByteArray &xml, ReportTemplate *out, QString *error);

} // namespace TemplateFile
