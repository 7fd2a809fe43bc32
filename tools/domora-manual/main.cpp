// domora-manual SOURCE.html OUTPUT.pdf: writes the user manual as a PDF from
// its HTML source, so that the manual is made with the program and never
// falls behind it. A4 pages with a page number at the foot; pictures scaled
// to the width of the text; the contents, where the source has an empty
// paragraph <p><a name="contents"></a></p>, listing every <h2> and <h3> with
// its page; and at the end an index of the terms the source marks with
// anchors named "index:" followed by the term.

#include <QAbstractTextDocumentLayout>
#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextStream>
#include <QTextTable>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <set>

namespace {

// A4 at 96 pixels per inch, 20 mm margins, room for the page number below.
constexpr double PageWidth = 793.7;
constexpr double PageHeight = 1122.5;
constexpr double Margin = 75.6;
constexpr double FooterHeight = 30.0;
const QSizeF BodySize(PageWidth - 2 * Margin, PageHeight - 2 * Margin - FooterHeight);

const QString ContentsAnchor = QStringLiteral("contents");
const QString IndexPrefix = QStringLiteral("index:");

struct Heading {
    int level;
    QString text;
    int page;
};

struct Layout {
    QList<Heading> headings;
    QMap<QString, std::set<int>> index;   // term -> pages
};

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

std::unique_ptr<QTextDocument> load(const QString &html, const QString &sourceFolder)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc->setDocumentMargin(0);
    doc->setBaseUrl(QUrl::fromLocalFile(sourceFolder + QLatin1Char('/')));
    doc->setPageSize(BodySize);
    doc->setHtml(html);
    return doc;
}

// Pictures no wider than the text, keeping their proportions.
void fitPictures(QTextDocument &doc, const QString &sourceFolder)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QImage picture(QFileInfo(sourceFolder + QLatin1Char('/') + image.name()).absoluteFilePath());
            if (picture.isNull())
                continue;
            const double width = qMin<double>(image.width() > 0 ? image.width() : picture.width(), BodySize.width());
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

int pageOf(const QTextDocument &doc, const QTextBlock &block)
{
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    return int(rect.top() / BodySize.height()) + 1;
}

Layout measure(const QTextDocument &doc)
{
    Layout layout;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 2 || level == 3)
            layout.headings.append({level, block.text().simplified(), pageOf(doc, block)});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString &name : it.fragment().charFormat().anchorNames())
                if (name.startsWith(IndexPrefix))
                    layout.index[name.mid(IndexPrefix.size())].insert(pageOf(doc, block));
        }
    }
    return layout;
}

QString pages(const std::set<int> &numbers)
{
    QStringList out;
    for (int n : numbers)
        out << QString::number(n);
    return out.join(QStringLiteral(", "));
}

QString contentsHtml(const Layout &layout)
{
    QString html = QStringLiteral("<h2 style=\"page-break-before: always\">Περιεχόμενα</h2>"
                                  "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
    for (const Heading &h : layout.headings) {
        const QString indent = h.level == 3 ? QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") : QString();
        const QString text = h.level == 2 ? QStringLiteral("<b>%1</b>").arg(escaped(h.text)) : escaped(h.text);
        html += QStringLiteral("<tr><td>%1%2</td><td align=\"right\">%3</td></tr>").arg(indent, text).arg(h.page);
    }
    return html + QStringLiteral("</table>");
}

QString indexHtml(const Layout &layout)
{
    QCollator greek(QLocale(QLocale::Greek, QLocale::Greece));
    greek.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList terms = layout.index.keys();
    std::sort(terms.begin(), terms.end(), [&](const QString &a, const QString &b) { return greek.compare(a, b) < 0; });
    QString html = QStringLiteral("<h2 style=\"page-break-before: always\">Ευρετήριο</h2>"
                                  "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
    for (const QString &term : terms)
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                    .arg(escaped(term), pages(layout.index.value(term)));
    return html + QStringLiteral("</table>");
}

// The source with its contents and index filled in from a measured layout.
QString compose(const QString &source, const Layout &layout)
{
    QString html = source;
    const QString marker = QStringLiteral("<p><a name=\"%1\"></a></p>").arg(ContentsAnchor);
    html.replace(marker, contentsHtml(layout));
    const int end = html.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    html.insert(end < 0 ? html.size() : end, indexHtml(layout));
    return html;
}

bool print(QTextDocument &doc, const QString &output, const QString &title)
{
    QPdfWriter writer(output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("domora-manual"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double scale = writer.resolution() / 96.0;
    const int pageCount = doc.pageCount();
    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPixelSize(11);   // the painter is scaled to 96 pixels per inch
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.save();
        painter.translate(Margin, Margin - page * BodySize.height());
        doc.drawContents(&painter, QRectF(QPointF(0, page * BodySize.height()), BodySize));
        painter.restore();
        painter.setFont(footerFont);
        painter.setPen(Qt::darkGray);
        const QRectF footer(Margin, PageHeight - Margin - FooterHeight / 2, BodySize.width(), FooterHeight);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QString::number(page + 1));
        painter.restore();
    }
    return painter.end();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "Χρήση: domora-manual ΠΗΓΗ.html ΕΞΟΔΟΣ.pdf\n");
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Δεν διαβάζεται το %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString source = QString::fromUtf8(file.readAll());
    const QString folder = QFileInfo(args.at(1)).absolutePath();

    // Laid out with the contents and index as they will stand, to learn on
    // which page everything falls; again with those numbers (the contents
    // then have their final length), and written with the last ones.
    auto measureOf = [&](const QString &html) {
        auto draft = load(html, folder);
        fitPictures(*draft, folder);
        Layout layout = measure(*draft);
        layout.headings.removeIf([](const Heading &h) { return h.text == QStringLiteral("Περιεχόμενα"); });
        return layout;
    };
    Layout layout = measureOf(source);
    for (int pass = 0; pass < 2; ++pass)
        layout = measureOf(compose(source, layout));

    auto doc = load(compose(source, layout), folder);
    fitPictures(*doc, folder);
    const QString title = doc->metaInformation(QTextDocument::DocumentTitle);
    if (!print(*doc, args.at(2), title.isEmpty() ? QStringLiteral("Domora") : title)) {
        std::fprintf(stderr, "Δεν γράφεται το %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
