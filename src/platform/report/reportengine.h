#pragma once
#include "platform/report/reportdatasource.h"
#include "platform/report/reportpages.h"
#include "platform/report/reporttemplate.h"

#include <QString>

// Lays a template out into pages over the named datasets.
//
// Bands are read in template order: the report title, page header, page
// footer and report summary belong to the whole report; every master data
// band starts a section together with the column header and group headers
// just before it and the detail bands and group footers just after it (the
// first footer closes the innermost group). Aggregates follow the band they
// stand in: a group header or footer sums its group, a page header or footer
// the rows on its page, any other band the whole dataset.
class ReportEngine {
public:
    ReportEngine(const ReportTemplate &tmpl, const ReportDataSources &sources,
                 const QString &templateFolder = QString());

    // False with a Greek message when the template cannot be built (an
    // expression it cannot read, a dataset or field that does not exist).
    bool build(PreparedReport *out, QString *error);

private:
    const ReportTemplate &m_template;
    const ReportDataSources &m_sources;
    QString m_folder;
};
