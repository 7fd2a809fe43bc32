#pragma once
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

// A banded report template. Every length is in millimetres, measured from
// the band's (or the page's printable area's) top-left corner.

struct ReportFont
{
    QString family = QStringLiteral("Tahoma");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

struct ReportObject
{
    enum class Kind { Text, Picture, Line, Rect };

    Kind kind = Kind::Text;
    QString name;
    QRectF geometry;                     // mm within the band; a line runs from topLeft to bottomRight
    QString text;                        // literal text with [expressions]
    QString displayFormat;               // pattern applied to every expression's value
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool canGrow = false;                // grows downwards to show all its lines
    bool frame = false;                  // a thin border around a text
    QColor color = Qt::black;
    double penWidth = 0.2;               // mm, lines, rectangles and frames
    QString pictureFile;                 // picture: a file, relative to the template's folder
    QString pictureField;                // ... or a blob field "Dataset.Field"
    bool keepAspect = true;
    QString printWhen;                   // an expression; the object prints only where it is not null, 0 or ''

    bool operator==(const ReportObject &) const = default;
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    MasterData,
    DetailData,
    GroupFooter,
    ReportSummary,
    PageFooter,
};

struct ReportBand
{
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 10;
    QString dataset;                     // data bands: the named dataset they walk
    QString condition;                   // group header: the expression that groups rows
    QString masterField;                 // detail band: its rows whose detailField equals
    QString detailField;                 //   the master row's masterField
    bool keepTogether = false;           // group header: keep the whole group on one page when it fits
    bool startNewPage = false;           // begin on a fresh page
    bool printOnEveryPage = false;       // column and group headers: repeat on each new page
    QList<ReportObject> objects;

    bool operator==(const ReportBand &) const = default;
};

struct ReportPageSettings
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF paperSize() const;            // mm, oriented
    QRectF printableRect() const;        // mm, within the page
    bool operator==(const ReportPageSettings &) const = default;
};

struct ReportTemplate
{
    QString name;                        // shown as title by the preview and the designer
    ReportPageSettings page;
    ReportFont defaultFont;
    QList<ReportBand> bands;

    bool operator==(const ReportTemplate &) const = default;

    // A new template as the designer starts it: A4 portrait, 10 mm margins,
    // Tahoma 10, one page header, data band and page footer.
    static ReportTemplate newTemplate();
};

// The first margin, band or object that does not fit the page: a band
// taller than the printable area, an object or pen far outside it. Only a
// damaged or hand-edited template has one, and laying it out could run for
// ever. band and object are -1 where they do not apply; what is empty when
// everything fits.
struct TemplateBoundsProblem
{
    int band = -1;
    int object = -1;
    QString what;                        // Greek, for the user
};
TemplateBoundsProblem checkTemplateBounds(const ReportTemplate &tmpl);

QString bandKindName(BandKind kind);          // the XML name
bool bandKindFromName(const QString &name, BandKind *kind);
QString bandKindCaption(BandKind kind);       // the Greek caption the designer shows
bool isDataBand(BandKind kind);

extern const char *const kTemplateExtension;  // "fr3"
