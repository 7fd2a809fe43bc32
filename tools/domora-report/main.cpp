// domora-report DBFILE REPORT --project N [--company C] [--rpt FOLDER] -o OUT
// Prints a report of one project without the program's window, through the
// same preparation as the workspace's commands: the eight charging reports,
// the work card ("Deltio") and the project sheet ("ThisProject"). The
// extension of OUT chooses PDF, HTML, RTF or XLS. Any failure (a missing
// database, project or template, a statement the database refuses) is
// written to standard error, exits with 1 and leaves no file behind.

#include "data/xdmdatasets.h"
#include "platform/format/clock.h"
#include "platform/db/sqliteengine.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportui.h"
#include "reports/chargereports.h"
#include "reports/ufrmrpt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Messages of the report engine go to standard error; nothing waits for a user.
class ConsoleReportUi : public ReportUi {
public:
    // Keeps a reference to the caller's stream, so that stream must outlive this object.
    explicit ConsoleReportUi(QTextStream &err) : m_err(err) {}
    QStringList messages;

    // Records each message and writes it at once. The flush makes it appear even if the program
    // exits right after.
    void message(QWidget *, const QString &, const QString &text) override
    {
        messages << text;
        m_err << text << "\n";
        m_err.flush();
    }
    // Every question is answered with Cancel, so any step that asks the user declines instead of
    // waiting.
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &, QMessageBox::StandardButtons) override
    {
        return QMessageBox::Cancel;
    }
    // File and print dialogs behave as if cancelled: empty names and false.
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &) override { return {}; }
    bool printDialog(QWidget *, QPrinter *, int) override { return false; }
    bool pageSetup(QWidget *, ReportPageSettings *) override { return false; }

private:
    QTextStream &m_err;
};

int usage(QTextStream &err)
{
    // The list of report names comes from ChargeReports, so it follows whatever that class
    // accepts.
    err << "Χρήση: domora-report ΒΑΣΗ ΑΝΑΦΟΡΑ --project Ν [--company Ε] [--rpt ΦΑΚΕΛΟΣ] -o ΑΡΧΕΙΟ\n"
           "  ΑΝΑΦΟΡΑ: " << ChargeReports::reportNames().join(QStringLiteral(", ")) << "\n"
           "  Η κατάληξη του ΑΡΧΕΙΟΥ επιλέγει τη μορφή: .pdf, .html, .rtf ή .xls.\n";
    return 1;
}

// Matches the lowercased suffix, so "out.PDF" gives Pdf and both "htm" and "html" give Html. On no
// match it returns false and leaves *format unchanged.
bool formatOf(const QString &path, ReportExport::Format *format)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    const struct { const char *ext; ReportExport::Format format; } known[] = {
        {"pdf", ReportExport::Format::Pdf}, {"html", ReportExport::Format::Html}, {"htm", ReportExport::Format::Html},
        {"rtf", ReportExport::Format::Rtf}, {"xls", ReportExport::Format::Xls}};
    for (const auto &k : known)
        if (ext == QLatin1String(k.ext)) {
            *format = k.format;
            return true;
        }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Printing needs fonts and a paint device, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sets the default locale to programLocale(), so numbers and dates in the reports are
    // formatted as in the program.
    QLocale::setDefault(programLocale());
    QTextStream err(stderr);

    QStringList positional;
    QString project, company, folder, out;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Consumes the argument after an option. It returns false when the option is last, which
        // sends the run to usage.
        auto next = [&](QString *into) {
            if (i + 1 >= args.size())
                return false;
            *into = args.at(++i);
            return true;
        };
        bool ok = true;
        if (a == QLatin1String("--project")) ok = next(&project);
        else if (a == QLatin1String("--company")) ok = next(&company);
        else if (a == QLatin1String("--rpt")) ok = next(&folder);
        else if (a == QLatin1String("-o") || a == QLatin1String("--output")) ok = next(&out);
        else if (a.startsWith(QLatin1Char('-'))) ok = false;
        else positional << a;
        if (!ok)
            return usage(err);
    }
    // Exactly two positional arguments, the database file and the report name, plus --project and
    // -o, are required.
    if (positional.size() != 2 || project.isEmpty() || out.isEmpty())
        return usage(err);

    bool ok = false;
    const int prjID = project.toInt(&ok);
    if (!ok || prjID < 1) {
        err << "Ο αριθμός έργου «" << project << "» δεν είναι θετικός ακέραιος.\n";
        return 1;
    }
    // Without --company, companyId stays 0 and is passed to build as it is.
    int companyId = 0;
    if (!company.isEmpty()) {
        companyId = company.toInt(&ok);
        if (!ok || companyId < 1) {
            err << "Ο αριθμός εταιρείας «" << company << "» δεν είναι θετικός ακέραιος.\n";
            return 1;
        }
    }
    ReportExport::Format format;
    if (!formatOf(out, &format)) {
        err << "Άγνωστη μορφή αρχείου «" << out << "»: επιτρέπονται .pdf, .html, .rtf και .xls.\n";
        return 1;
    }
    // With no --rpt, the templates are looked for in "Rpt" beside the executable.
    if (folder.isEmpty())
        folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Rpt"));
    if (!QFileInfo(folder).isDir()) {
        err << "Ο φάκελος προτύπων «" << folder << "» δεν υπάρχει.\n";
        return 1;
    }
    // Passed to TRPT as an absolute path ending in '/'. For example, "Rpt" run from /opt/app
    // becomes "/opt/app/Rpt/".
    folder = QDir(folder).absolutePath() + QLatin1Char('/');

    ConsoleReportUi ui(err);
    // Routes the report engine's messages to the console. ui lives on main's stack until the
    // program returns.
    ReportUi::setCurrent(&ui);

    SqliteEngine db;
    try {
        ConnectionValues values;
        values.dataSource = positional.at(0);
        // Waits up to 10 seconds for a busy database instead of failing at once.
        values.timeoutSeconds = 10;
        db.open(values);
    } catch (const DbError &e) {
        err << "Η βάση δεδομένων «" << positional.at(0) << "» δεν ανοίγει: " << e.message() << "\n";
        return 1;
    }

    XdmDatasets xdm(&db, XdmSettings(), XdmDatasets::Services{});
    TRPT rpt(xdm, folder);
    ChargeReports reports(xdm, rpt);
    QString error;
    PreparedReport pages;
    // The project's existence is checked first, and build runs only if it is found. error can be
    // empty here, in which case nothing more is printed; any messages sent through ui were already
    // written.
    if (!reports.projectExists(prjID, &error) || !reports.build(positional.at(1), prjID, companyId, &pages, &error)) {
        if (!error.isEmpty())
            err << error << "\n";
        return 1;
    }
    if (!ReportExport::write(format, pages, out, &error)) {
        err << error << "\n";
        return 1;
    }
    const qsizetype count = pages.pages.size();
    // Prints the page count with the singular form for exactly one page.
    QTextStream(stdout) << QDir::toNativeSeparators(out) << ": " << count << (count == 1 ? " σελίδα\n" : " σελίδες\n");
    return 0;
}
