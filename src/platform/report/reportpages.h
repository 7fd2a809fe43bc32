#pragma once
#include "platform/report/reporttemplate.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

// A prepared report: pages of positioned items, in millimetres from the
// page's top-left corner. The layout engine writes it once; preview, print,
// PDF and every export read it, so all of them show the same pages.

struct PageItem {
    enum class Kind { Text, Line, Rect, Image };

    Kind kind = Kind::Text;
    QRectF rect;  // a text line's box; a line runs topLeft → bottomRight
    QString text; // one line of text, already broken
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft; // horizontal, within rect
    QColor color = Qt::black;
    double penWidth = 0.2;
    QImage image;
};

struct ReportPage {
    QSizeF size; // mm
    QList<PageItem> items;
};

struct OutlineEntry {
    QString text;
    int level = 0;
    int page = 0; // 0-based
    double y = 0; // mm
};

struct PreparedReport {
    QString name;
    ReportPageSettings pageSettings;
    QList<ReportPage> pages;
    QList<OutlineEntry> outline;

    // Prepared reports can be saved and opened again from the preview.
    bool save(const QString &path, QString *error) const;
    bool load(const QString &path, QString *error);

    // A short text dump of every page, for tests and diagnostics.
    QString dump() const;
};

extern const char *const kPreparedExtension; // "rpd"
