// The shipped project sheet over the demo firm (with a logo in its company
// profile): in the preview window and open in the designer.

#include "tools/domora-screenshots/shots.h"

#include "data/xdmdatasets.h"
#include "platform/db/sqliteengine.h"
#include "platform/report/designer/reportdesigner.h"
#include "platform/report/reportpreview.h"
#include "reports/ufrmrpt.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTextStream>

namespace {

// A small house for the company profile's picture.
QByteArray companyLogo()
{
    QImage img(360, 240, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(31, 78, 121));
    p.drawPolygon(QPolygon({QPoint(30, 120), QPoint(180, 20), QPoint(330, 120)}));
    p.drawRect(70, 120, 220, 100);
    p.setBrush(QColor(230, 160, 40));
    p.drawRect(155, 150, 50, 70);
    p.end();
    // The PNG bytes are written into the company row's MYLOGO column below.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

// Unlike the copies in the other shots, this version always runs the tool, with the full database
// path given. The result is true only on exit code 0.
bool makeDemoDatabase(const QString &path)
{
    const QString tool = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("domora-dbinit"));
    const int code = QProcess::execute(tool, {path, QStringLiteral("--demo")});
    if (code != 0)
        QTextStream(stderr) << "domora-dbinit failed (" << code << ")\n";
    return code == 0;
}

} // namespace

DOMORA_SHOT(rpt)
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    const QDir folder(shot.programFolder);
    // QFile::copy does not create folders, so Rpt must exist before the shipped sheet is copied
    // into it. Data is made too before the tool runs.
    folder.mkpath(QStringLiteral("Data"));
    folder.mkpath(QStringLiteral("Rpt"));
    const QString database = folder.filePath(QStringLiteral("Data/DomoraData.mdb"));
    if (!makeDemoDatabase(database))
        return;
    const QString shipped = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("Rpt/ThisProject.fr3"));
    // QFile::copy fails when the target already exists or the source is missing. Either way the
    // shot stops.
    if (!QFile::copy(shipped, folder.filePath(QStringLiteral("Rpt/ThisProject.fr3")))) {
        QTextStream(stderr) << "no project sheet at " << shipped << "\n";
        return;
    }

    ConnectionValues values;
    values.provider = QStringLiteral("SQLite");
    values.dataSource = database;
    SqliteEngine db;
    // A connection of this shot's own puts the logo into company row 1 before the datasets read
    // from the database.
    db.open(values);
    db.execute(QStringLiteral("UPDATE TAB_COMPANY SET MYLOGO = :logo WHERE ID = 1"),
               {{QStringLiteral("logo"), companyLogo()}});
    const ResultSet projects = db.query(QStringLiteral("SELECT prjID FROM dataPROJECTS ORDER BY prjID"));
    // With no projects there is nothing to show, so the shot stops.
    if (projects.rows.isEmpty())
        return;

    XdmDatasets datasets(&db, XdmSettings(), XdmDatasets::Services{});
    TRPT rpt(datasets, folder.filePath(QStringLiteral("Rpt")) + QLatin1Char('/'));
    // Company is opened before the run, so the letterhead has its data.
    datasets.dataset(QStringLiteral("Company"))->open();

    ReportPreviewWindow preview;
    preview.resize(1000, 1220);
    ReportRun run;
    run.templateFile = TRPT::ProjectSheetTemplate;
    run.pane = preview.preview();
    // The callback opens the project with the lowest prjID, the first row of the ordered query.
    run.prepareData = [&] { rpt.openProject(projects.rows.first().value(0)); };
    if (!rpt.runReport(rpt.frxPrj(), run))
        return;
    preview.setWindowTitle(rpt.frxPrj().name());
    preview.show();
    QApplication::processEvents();
    shot.save(&preview, QStringLiteral("rpt-project-sheet-preview"));

    // Gives the report its design-mode title before the designer opens over it.
    rpt.frxPrj().setName(TRPT::reportTitle(TRPT::ProjectSheetTemplate, ReportMode::Design));
    ReportDesigner designer(rpt.frxPrj());
    designer.resize(1280, 860);
    designer.show();
    designer.canvas()->select({1, 2});
    QApplication::processEvents();
    shot.save(&designer, QStringLiteral("rpt-project-sheet-designer"));
}
