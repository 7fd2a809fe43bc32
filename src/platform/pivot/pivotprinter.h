#pragma once
// Prints a pivot table as it is shown: A4 landscape, 12.7 mm margins, the
// title in a header 6.35 mm from the top and the page number in a footer
// 6.35 mm from the bottom. A table too wide or too long for a page goes on
// as many pages as it needs, each repeating the row and column captions.

#include "platform/pivot/pivotpainter.h"

#include <QList>
#include <QString>

class PivotTable;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

class PivotPrinter {
public:
    PivotPrinter(const PivotTable &table, const PivotStyle &style);

    // The blocks of the table, one per page, down the rows first and then
    // across, for a printable area of the given size in screen pixels.
    static QList<PivotBlock> pagePlan(const PivotGeometry &geometry, int rowLines, QSize area);

    // A4 landscape with the margins above.
    static void setUpPage(QPagedPaintDevice &device);

    // Draws every page on the device (set up as by setUpPage, painting from
    // the paper's corner); returns the number of pages.
    int print(QPagedPaintDevice &device, const QString &title) const;

    // The print preview, modal, from which the user prints: title names the
    // preview window and heads every page; the print job is named
    // documentName (the title when empty).
    void preview(const QString &title, QWidget *parent, const QString &documentName = QString()) const;

private:
    PivotStyle printStyle() const;

    const PivotTable &m_table;
    PivotStyle m_style;
};
