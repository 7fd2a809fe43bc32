// How long the report engine takes to build a 500-page report (groups with
// footers, page and report totals, "page N of M") and write it as PDF,
// against Qt laying out the same rows as a plain QTextDocument table and
// printing it to PDF. Both are measured in this run; the best of a few
// rounds is kept.

#include "platform/report/reportdatasource.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportexport.h"

#include "../common/measure.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The branch label is i / 60, so 17 600 rows form 294 branches (0–293), each with a group header
// and footer.
constexpr int Rows = 17600;   // 500 pages of the template below
constexpr int Rounds = 2;

// The data source is returned as a raw new pointer; main takes ownership in a unique_ptr.
MemoryDataSource *works()
{
    auto *ds = new MemoryDataSource(QStringLiteral("Works"),
                                    {QStringLiteral("Branch"), QStringLiteral("Descr"), QStringLiteral("Qty"),
                                     QStringLiteral("Price")});
    // Branch numbers are padded to four digits (row 125 → "Κλάδος 0002"). Qty runs 1–17 and Price
    // 12.5–51.5.
    for (int i = 0; i < Rows; ++i)
        ds->appendRow({QStringLiteral("Κλάδος %1").arg(i / 60, 4, 10, QLatin1Char('0')),
                       QStringLiteral("Εργασία αριθμός %1, τοποθέτηση πλακιδίων").arg(i), double(i % 17 + 1),
                       12.5 + i % 40});
    return ds;
}

// Each object is 6 units high and sits at y 0 of its band. Whatever alignment is passed, AlignTop
// is added to it.
ReportObject text(double x, double w, const QString &content, Qt::Alignment align = Qt::AlignLeft,
                  const QString &format = QString())
{
    ReportObject o;
    o.geometry = QRectF(x, 0, w, 6);
    o.text = content;
    o.alignment = align | Qt::AlignTop;
    o.displayFormat = format;
    return o;
}

ReportBand band(BandKind kind, double height, const QList<ReportObject> &objects)
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    b.objects = objects;
    return b;
}

ReportTemplate listTemplate()
{
    const QString money = QStringLiteral("0,.00;(-0,.00);#,.##");
    ReportTemplate t;
    t.name = QStringLiteral("DebitWorks.fr3");
    // The header is placed on the rows' Branch value through its condition, and its single text
    // object is bold.
    ReportBand group = band(BandKind::GroupHeader, 7, {text(0, 190, QStringLiteral("[Works.Branch]"))});
    group.condition = QStringLiteral("Works.Branch");
    group.objects[0].font.bold = true;
    ReportBand data = band(BandKind::MasterData, 7,
                           {text(0, 110, QStringLiteral("[Works.Descr]")),
                            text(110, 20, QStringLiteral("[Works.Qty]"), Qt::AlignRight),
                            text(130, 25, QStringLiteral("[Works.Price]"), Qt::AlignRight, money),
                            text(155, 35, QStringLiteral("[Works.Qty * Works.Price]"), Qt::AlignRight, money)});
    // Only the MasterData band names a dataset; its rows drive the report.
    data.dataset = QStringLiteral("Works");
    t.bands = {
        band(BandKind::PageHeader, 10, {text(0, 120, QStringLiteral("Χρέωση εργασιών")),
                                        text(120, 70, QStringLiteral("Σελίδα [Page] από [TotalPages]"), Qt::AlignRight)}),
        group,
        data,
        band(BandKind::GroupFooter, 8, {text(100, 90, QStringLiteral("Σύνολο κλάδου [SUM(Works.Qty * Works.Price)]"),
                                             Qt::AlignRight, money)}),
        band(BandKind::ReportSummary, 8, {text(100, 90, QStringLiteral("Γενικό σύνολο [SUM(Works.Qty * Works.Price)]"),
                                               Qt::AlignRight, money)}),
        band(BandKind::PageFooter, 8, {text(100, 90, QStringLiteral("Σύνολο σελίδας [SUM(Works.Qty * Works.Price)]"),
                                            Qt::AlignRight, money)}),
    };
    return t;
}

double bestOf(const std::function<void()> &run)
{
    return Measure::bestOf(Rounds, run);
}

using Measure::report;

} // namespace

int main(int argc, char **argv)
{
    // offscreen is set only when the caller hasn't chosen a platform, so an explicit choice is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The reference's `QLocale loc` takes this default, so both sides format numbers with Greek
    // separators.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QTemporaryDir dir;
    std::unique_ptr<MemoryDataSource> data(works());
    ReportDataSources sources;
    sources.add(data.get());
    const ReportTemplate tmpl = listTemplate();

    int pages = 0;
    PreparedReport prepared;
    // Every round rebuilds into the same prepared report; pages is taken from the last round.
    const double build = bestOf([&] {
        QString error;
        if (!ReportEngine(tmpl, sources).build(&prepared, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        pages = int(prepared.pages.size());
    });
    // The PDF rounds export the report left by the last build round, overwriting ours.pdf each
    // time.
    const double pdf = bestOf([&] {
        QString error;
        if (!ReportExport::toPdf(prepared, dir.filePath(QStringLiteral("ours.pdf")), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
    });

    // The reference: the same rows as a four-column table in a text document, printed to PDF.
    const double reference = bestOf([&] {
        // The document, the table and the printing are all created inside the timed lambda, so the
        // reference includes layout as well as printing.
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
        QTextCursor cursor(&doc);
        QTextTableFormat format;
        format.setCellPadding(1);
        format.setBorder(0);
        QTextTable *table = cursor.insertTable(Rows, 4, format);
        const QLocale loc;
        for (int r = 0; r < Rows; ++r) {
            // The rows are read from the same data source the report uses.
            const double qty = data->value(r, QStringLiteral("Qty")).toDouble();
            const double price = data->value(r, QStringLiteral("Price")).toDouble();
            table->cellAt(r, 0).firstCursorPosition().insertText(data->value(r, QStringLiteral("Descr")).toString());
            table->cellAt(r, 1).firstCursorPosition().insertText(loc.toString(qty));
            table->cellAt(r, 2).firstCursorPosition().insertText(loc.toString(price, 'f', 2));
            table->cellAt(r, 3).firstCursorPosition().insertText(loc.toString(qty * price, 'f', 2));
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("reference.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        doc.print(&printer);
    });

    std::printf("report of %d rows, %d pages\n", Rows, pages);
    // The sum is compared because the reference covers both laying out and printing.
    report("build and PDF of the report", build + pdf, reference);
    report("build only", build, reference);
    report("PDF only", pdf, reference);
    return 0;
}
