#pragma once
#include "platform/report/reportdatasource.h"
#include "platform/report/reportpages.h"
#include "platform/report/reporttemplate.h"

#include <QString>

class QWidget;
class ReportPreview;

// A report object as the windows use it: a template loaded from its file,
// the named datasets it reads, and the pages it last built. Problems are
// shown to the user through ReportUi and reported by the return value.
//
// A caller runs a report in these steps:
//     if (!Report::templateExists(path, this)) return;
//     report.dataSources().add(&vProjectSource);      // a DatasetReportSource over the dataset
//     if (!report.loadFromFile(path, this)) return;
//     report.setName(QStringLiteral("Στοιχεία Εργου"));
//     if (report.prepare(this)) report.showPreview(this);   // or report.showIn(pane)
// and for design, ReportDesigner::design(report, this) after a successful prepare.
class Report {
public:
    // The message of a template missing from the report folder; false when missing.
    static bool templateExists(const QString &path, QWidget *parent = nullptr);
    static QString notFoundMessage(const QString &path);

    ReportDataSources &dataSources() { return m_sources; }
    const ReportDataSources &dataSources() const { return m_sources; }

    // Replaces the template with the file's; a damaged file leaves an empty one.
    bool loadFromFile(const QString &path, QWidget *parent = nullptr);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path) { m_fileName = path; }

    ReportTemplate &reportTemplate() { return m_template; }
    const ReportTemplate &reportTemplate() const { return m_template; }
    void setTemplate(const ReportTemplate &t) { m_template = t; }

    // The title the preview and the designer show.
    QString name() const { return m_template.name; }
    void setName(const QString &name) { m_template.name = name; }

    // Builds the pages; on failure the engine's message is shown and the old pages stay.
    bool prepare(QWidget *parent = nullptr);
    bool prepare(QString *error);
    const PreparedReport &prepared() const { return m_prepared; }

    // The modal preview window over the prepared pages.
    void showPreview(QWidget *parent = nullptr);
    // Shows the prepared pages in a preview pane of a window; its page setup
    // builds this report again. The report must outlive the pane's use of it.
    void showIn(ReportPreview *pane);

private:
    ReportDataSources m_sources;
    ReportTemplate m_template;
    QString m_fileName;
    PreparedReport m_prepared;
};
