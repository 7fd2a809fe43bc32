#pragma once
// The report data module: the project sheet's query, the totals queries of
// the totals window, the named datasets every report template reads, the
// report object of the projects window, and the one way callers run a
// template in preview or design.

#include "platform/dataset/dataset.h"
#include "platform/report/datasetreportsource.h"
#include "platform/report/report.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ReportPreview;
class QWidget;
class XdmDatasets;

enum class ReportMode { Preview, Design };

// One run of a template, as a command asks for it.
struct ReportRun {
    QString templateFile;                 // the name in the report folder, e.g. "ThisProject.fr3"
    ReportMode mode = ReportMode::Preview;
    QString title;                        // shown by the preview and the designer; empty: the standard one
    bool buildBeforeDesign = true;        // design opens only on a template that builds
    ReportPreview *pane = nullptr;        // an embedded preview instead of the preview window
    std::function<void()> prepareData;    // fills the datasets once the template is known to exist
};

class TRPT : public QObject {
    Q_OBJECT

public:
    static const QString ProjectSheetTemplate;   // "ThisProject.fr3"
    static const QString WorkSheetTemplate;      // "Deltio.fr3"

    // The queries run on the connection of the data module's datasets; the
    // totals queries take their fields, calculated fields and report display
    // formats from the data module's catalogue. reportFolder ends with a
    // separator, as the application context holds it.
    TRPT(XdmDatasets &datasets, const QString &reportFolder, QObject *parent = nullptr);
    ~TRPT() override;

    QString reportFolder() const { return m_reportFolder; }
    void setReportFolder(const QString &folder) { m_reportFolder = folder; }
    QString templatePath(const QString &templateFile) const { return m_reportFolder + templateFile; }

    // "SELECT * FROM Z_VIEW_PROJECT WHERE PRJID = :ID"
    DirectQuery &vProject() { return *m_vProject; }
    DirectQuery &ProjectTotal_() { return *m_projectTotal; }
    DirectQuery &ProjectAccount_() { return *m_projectAccount; }
    // vProject, ProjectTotal_ or ProjectAccount_ by name; nullptr for others.
    Dataset *dataset(const QString &name) const;

    // Closes vProject, sets its :ID to the project and opens it again.
    void openProject(const QVariant &prjID);

    // Every name templates may read, bound to its dataset (of this module or
    // the data module), current-row-only where a template must see one row.
    const ReportDataSources &reportDatasets() const { return m_sources; }

    // The report object of the projects window (frxPrj).
    Report &frxPrj() { return m_frxPrj; }

    // A new template as the designer starts it: A4 portrait, margins of
    // 10 mm, Tahoma 10, saved as ".fr3".
    static ReportTemplate designerDefaults();

    // The name a report shows as its title in each mode: the project sheet
    // "Στοιχεία Εργου" (in design followed by a blank and the file name), the
    // work sheet "Εργασίες προς εκτέλεση" (in design its file name), any
    // other template its file name.
    static QString reportTitle(const QString &templateFile, ReportMode mode);

    // Runs a template through the steps every command follows: look it up in
    // the report folder (the not-found message when missing, nothing else
    // happens), prepare its data, load it into the report object, name it,
    // then build and preview it, or open the designer (after a successful
    // build unless the run says otherwise). False when it stopped early.
    bool runReport(Report &report, const ReportRun &run, QWidget *parent = nullptr);

    // The letterhead's company: when no window holds Company open, it is
    // opened on the current company (the first one for 0 or less), so that
    // the sheet never prints with an empty letterhead. An open Company is
    // left as its window has it.
    void openCompanyIfClosed(int companyId);

    // The project sheet of one project: vProject opened for it, the company
    // for the letterhead, then "ThisProject.fr3" in the projects window's
    // report.
    bool runProjectSheet(const QVariant &prjID, int companyId, ReportMode mode, QWidget *parent = nullptr);

    // The designer, replaceable so that tests see it was asked for without a
    // modal dialog.
    using Designer = std::function<bool(Report &, QWidget *)>;
    void setDesigner(Designer designer) { m_designer = std::move(designer); }

private:
    void bindReportDatasets(XdmDatasets &datasets);

    XdmDatasets &m_datasets;
    QString m_reportFolder;
    std::unique_ptr<DirectQuery> m_vProject;
    std::unique_ptr<DirectQuery> m_projectTotal;
    std::unique_ptr<DirectQuery> m_projectAccount;
    std::vector<std::unique_ptr<DatasetReportSource>> m_sourceObjects;
    ReportDataSources m_sources;
    Report m_frxPrj;
    Designer m_designer;
};
