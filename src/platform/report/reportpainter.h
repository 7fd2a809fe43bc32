#pragma once
#include "platform/report/reportpages.h"

#include <QFont>
#include <QStringList>

class QPainter;

namespace ReportPainter {

// Paints one page with its top-left corner at the painter's origin, at
// pixelsPerMm device pixels per millimetre. The preview, the printer and
// the PDF writer all go through here.
void paintPage(const ReportPage &page, QPainter &painter, double pixelsPerMm);

// The QFont for a report font, unhinted so that every device measures alike;
// pointScale enlarges it (zoom, or a device whose resolution differs from
// the measuring one).
QFont font(const ReportFont &f, double pointScale = 1.0);

} // namespace ReportPainter

// Breaks text into lines on one fixed high-resolution device, so that the
// screen, the printer and the PDF break the same text at the same words.
namespace TextMeasure {

struct Lines {
    QStringList lines;
    double lineHeight = 0; // mm
};

Lines breakLines(const QString &text, const ReportFont &font, double widthMm, bool wordWrap);
double lineHeight(const ReportFont &font);

} // namespace TextMeasure
