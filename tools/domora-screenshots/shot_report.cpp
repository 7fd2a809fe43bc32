// The report preview window and the report designer over a sample project
// sheet (letterhead with logo, the project's fields), on demo data.

#include "tools/domora-screenshots/shots.h"

#include "platform/report/designer/reportdesigner.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/report/templatefile.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Builds a text object 6 high at (x, y) and w wide. Its name comes from the whole parts of x and
// y, so field(40, 8, ...) is "Memo40_8", and two fields at the same whole-number position get the
// same name. Vertical centring is always added to the given horizontal alignment.
ReportObject field(double x, double y, double w, const QString &content, bool bold = false,
                   Qt::Alignment align = Qt::AlignLeft, const QString &format = QString())
{
    ReportObject o;
    o.name = QStringLiteral("Memo%1_%2").arg(int(x)).arg(int(y));
    o.geometry = QRectF(x, y, w, 6);
    o.text = content;
    o.font.bold = bold;
    o.alignment = align | Qt::AlignVCenter;
    o.displayFormat = format;
    return o;
}

ReportObject shape(ReportObject::Kind kind, const QRectF &g)
{
    ReportObject o;
    o.kind = kind;
    // A line is named after its y, so the line at y 23 is "Line23". Every other kind is named
    // "Shape1", and this template uses just one such shape.
    o.name = kind == ReportObject::Kind::Line ? QStringLiteral("Line%1").arg(int(g.y())) : QStringLiteral("Shape1");
    o.geometry = g;
    o.penWidth = 0.3;
    return o;
}

// Draws a 240×120 picture on a transparent background (a roof, a wall and a white door) and
// returns it encoded as PNG bytes in memory. These bytes fill the Logo column of the Company
// source.
QByteArray logoPng()
{
    QImage img(240, 120, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 80, 150));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(20, 70), QPoint(120, 10), QPoint(220, 70)}));
    p.drawRect(50, 70, 140, 45);
    p.setBrush(Qt::white);
    p.drawRect(105, 85, 30, 30);
    p.end();
    QByteArray png;
    // The buffer writes straight into png, so the array holds the encoded file once img.save
    // returns.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

ReportTemplate projectSheet()
{
    // Starts from newTemplate and drops its bands, keeping whatever else that template sets. It
    // then adds a title band, a master data band and a page footer, in that order.
    ReportTemplate t = ReportTemplate::newTemplate();
    t.bands.clear();
    ReportBand title;
    title.kind = BandKind::ReportTitle;
    title.name = QStringLiteral("ReportTitle1");
    title.height = 42;
    ReportObject logo;
    logo.kind = ReportObject::Kind::Picture;
    logo.name = QStringLiteral("Logo");
    logo.geometry = QRectF(0, 0, 36, 20);
    // The picture is taken from the Company.Logo field when the report runs, not stored in the
    // template.
    logo.pictureField = QStringLiteral("Company.Logo");
    ReportObject company = field(40, 0, 150, QStringLiteral("[Company.Name]"), true);
    company.font.pointSize = 14;
    // Raised from field's default of 6 to suit the larger point size. The heading below does the
    // same, ending at 28 + 8 = 36, inside the title band's height of 42.
    company.geometry.setHeight(8);
    ReportObject heading = field(0, 28, 190, QStringLiteral("ΣΤΟΙΧΕΙΑ ΕΡΓΟΥ"), true, Qt::AlignHCenter);
    heading.font.pointSize = 13;
    heading.geometry.setHeight(8);
    title.objects = {logo, company,
                     field(40, 8, 150, QStringLiteral("[Company.Address], [Company.City]")),
                     field(40, 14, 150, QStringLiteral("ΑΦΜ [Company.VAT] - Τηλ. [Company.Phone]")),
                     shape(ReportObject::Kind::Line, QRectF(0, 23, 190, 0)), heading};
    ReportBand data;
    data.kind = BandKind::MasterData;
    data.name = QStringLiteral("MasterData1");
    // The band repeats once per row of vProject, and the memory source below has one row.
    data.dataset = QStringLiteral("vProject");
    data.height = 74;
    // Each row gives a label, a bracketed field expression and a display format; an empty format
    // is passed as an empty string.
    const struct { const char *label; const char *value; const char *format; } rows[] = {
        {"Κωδικός", "[vProject.prjCODE]", ""},
        {"Περιγραφή", "[vProject.prjDESCR1]", ""},
        {"Πελάτης", "[vProject.clientNAME]", ""},
        {"Διεύθυνση έργου", "[vProject.prjADDRESS]", ""},
        {"Έναρξη", "[vProject.prjSTARTDATE]", "dd/mm/yyyy"},
        {"Παράδοση", "[vProject.prjENDDATE]", "dd/mm/yyyy"},
        {"Προϋπολογισμός", "[vProject.prjBUDGET] €", "0,.00;(-0,.00);#,.##"},
        {"Κατάσταση", "[vProject.phaseDESCR]", ""},
    };
    // The rows start at y 4 and step by 8. The eighth row starts at 4 + 7·8 = 60 and ends at 66,
    // inside the 70-high frame and the band height of 74.
    double y = 4;
    data.objects.append(shape(ReportObject::Kind::Rect, QRectF(0, 0, 190, 70)));
    for (const auto &r : rows) {
        // Labels take x 4 to 50 and values take x 52 to 186, both inside the 190-wide frame.
        data.objects.append(field(4, y, 46, QString::fromUtf8(r.label) + QLatin1Char(':'), true));
        data.objects.append(field(52, y, 134, QString::fromUtf8(r.value), false, Qt::AlignLeft, QString::fromUtf8(r.format)));
        y += 8;
    }
    ReportBand footer;
    footer.kind = BandKind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.height = 8;
    // The print date fills the left half and the page counter the right half, 95 each of the 190
    // width.
    footer.objects = {shape(ReportObject::Kind::Line, QRectF(0, 1, 190, 0)),
                      field(0, 2, 95, QStringLiteral("Εκτύπωση [Date]"), false, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")),
                      field(95, 2, 95, QStringLiteral("Σελίδα [Page] από [TotalPages]"), false, Qt::AlignRight)};
    t.bands = {title, data, footer};
    return t;
}

} // namespace

DOMORA_SHOT(report)
{
    // Makes the Greek locale the default before any report text is formatted.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    MemoryDataSource company(QStringLiteral("Company"),
                             {QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("City"),
                              QStringLiteral("VAT"), QStringLiteral("Phone"), QStringLiteral("Logo")},
                             {{QStringLiteral("Δομή Ανακαινίσεις Α.Ε."), QStringLiteral("Λεωφ. Συγγρού 112"),
                               QStringLiteral("Αθήνα"), QStringLiteral("094123456"), QStringLiteral("210 9231 456"),
                               logoPng()}},
                             true);
    // Holds one project row whose column names match the bracketed names in the sheet. The dates
    // are QDate values and the budget is a double, so the display formats have typed values to
    // work on.
    MemoryDataSource project(QStringLiteral("vProject"),
                             {QStringLiteral("prjCODE"), QStringLiteral("prjDESCR1"), QStringLiteral("clientNAME"),
                              QStringLiteral("prjADDRESS"), QStringLiteral("prjSTARTDATE"), QStringLiteral("prjENDDATE"),
                              QStringLiteral("prjBUDGET"), QStringLiteral("phaseDESCR")},
                             {{QStringLiteral("2024-017"), QStringLiteral("Ανακαίνιση διαμερίσματος 3ου ορόφου"),
                               QStringLiteral("Παπαδόπουλος Γεώργιος"), QStringLiteral("Ηρώδου Αττικού 14, Μαρούσι"),
                               QDate(2024, 3, 4), QDate(2024, 6, 28), 48750.0, QStringLiteral("Σε εξέλιξη")}},
                             true);
    // The template is written to a file and loaded back, so the report is read through the same
    // file loading as a saved sheet.
    const QString path = QDir(shot.programFolder).filePath(QStringLiteral("ThisProject.fr3"));
    TemplateFile::save(path, projectSheet(), nullptr);
    Report report;
    // The sources are passed by address. They are declared before report, so they are destroyed
    // after it.
    report.dataSources().add(&company);
    report.dataSources().add(&project);
    report.loadFromFile(path);
    report.setName(QStringLiteral("Στοιχεία Εργου"));
    // When preparing fails, nothing is pictured.
    if (!report.prepare())
        return;

    ReportPreviewWindow preview;
    preview.setWindowTitle(report.name());
    preview.preview()->setReport(report.prepared());
    preview.show();
    QApplication::processEvents();
    shot.save(&preview, QStringLiteral("report-preview"));

    // The designer's picture gets a name that includes the file name, unlike the preview's.
    report.setName(QStringLiteral("Στοιχεία Εργου ThisProject.fr3"));
    ReportDesigner designer(report);
    designer.resize(1280, 800);
    designer.show();
    // A selection is made before the events run, so it shows in the picture.
    designer.canvas()->select({1, 4});
    QApplication::processEvents();
    shot.save(&designer, QStringLiteral("report-designer"));
}
