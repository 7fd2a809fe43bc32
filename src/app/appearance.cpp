/*
 * Builds the application's look from a fixed table of three colour schemes. Each scheme supplies
 * CSS colour strings for a ribbon and status-bar style sheet, and QRgb colours for a palette when
 * skins are on. apply sets the palette application-wide and the style sheet on the given frame,
 * then repaints every MDI work area with the palette's Dark brush. An unknown scheme name falls
 * back to the first scheme. Without skins, the palette is the desktop's own, captured on the first
 * call.
 */
#include "app/appearance.h"

#include <QApplication>
#include <QMdiArea>
#include <QPainter>
#include <QWidget>

namespace {
// The initializers below fill these fields in order: ten strings, then nine QRgb values.
struct Scheme {
    const char *name;
    // ribbon and status bar
    const char *barTop, *barBottom, *pageTop, *pageBottom, *border, *text, *caption, *tabSelected, *disabled;
    // skins
    QRgb window, base, alternate, button, buttonText, windowText, highlight, highlightText, workArea;
};

const Scheme Schemes[] = {
    {"Blue", "#d5e4f7", "#a9c5ea", "#e9f1fc", "#c7dbf4", "#7ea4d8", "#15428b", "#2f5e9e", "#e9f1fc", "#8b9bb3",
     0xffdfe9f5, 0xffffffff, 0xffeef4fb, 0xffcfe0f4, 0xff15428b, 0xff10305f, 0xff3a78c9, 0xffffffff, 0xffabc7e8},
    {"Black", "#585858", "#2c2c2c", "#4a4a4a", "#353535", "#151515", "#f2f2f2", "#c9c9c9", "#4a4a4a", "#858585",
     0xff3a3a3a, 0xff262626, 0xff303030, 0xff4a4a4a, 0xfff0f0f0, 0xffeeeeee, 0xffe0a030, 0xff101010, 0xff202020},
    {"Silver", "#f6f6f8", "#d5d8df", "#fbfbfc", "#e4e6eb", "#a9afba", "#30363f", "#5c6370", "#fbfbfc", "#a0a4ab",
     0xffe6e7ea, 0xfffafafa, 0xfff0f1f3, 0xffd8dadf, 0xff30363f, 0xff22262c, 0xff7b8797, 0xffffffff, 0xffc4c8d0},
};

// This is a linear search by name. An unknown name, including an empty one, gets Schemes[0], so
// callers always receive a scheme.
const Scheme &schemeOf(const QString &name)
{
    for (const Scheme &s : Schemes) {
        if (name == QLatin1String(s.name))
            return s;
    }
    return Schemes[0];
}
} // namespace

QStringList Appearance::schemeNames()
{
    // This list is kept apart from Schemes, and isScheme checks against it rather than the table.
    return {QStringLiteral("Blue"), QStringLiteral("Black"), QStringLiteral("Silver")};
}

bool Appearance::isScheme(const QString &name)
{
    return schemeNames().contains(name);
}

QIcon Appearance::schemeIcon(const QString &scheme)
{
    const Scheme &s = schemeOf(scheme);
    // The icon is a 32×32 transparent square with a rounded rectangle whose gradient runs from the
    // scheme's barTop to its border colour.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 32);
    gradient.setColorAt(0, QColor(QLatin1String(s.barTop)));
    gradient.setColorAt(1, QColor(QLatin1String(s.border)));
    painter.setBrush(gradient);
    painter.setPen(QColor(60, 60, 60));
    painter.drawRoundedRect(QRectF(3.5, 3.5, 25, 25), 4, 4);
    return QIcon(pixmap);
}

QString Appearance::styleSheet(const QString &scheme, bool skins)
{
    const Scheme &s = schemeOf(scheme);
    // Each multi-argument arg() call fills %1–%9 in order: barTop, barBottom, pageTop, pageBottom,
    // border, text, caption, tabSelected, disabled. %6 (text) appears several times and each
    // occurrence is replaced.
    QString sheet = QStringLiteral(
        "#Ribbon { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
        "#Ribbon QToolButton { color: %6; }"
        "#Ribbon QToolButton:hover { background: rgba(255, 220, 120, 150); border: 1px solid #d9a83c; border-radius: 3px; }"
        "#Ribbon QToolButton:checked { background: rgba(255, 200, 90, 200); border: 1px solid #c08a20; border-radius: 3px; }"
        "#Ribbon QToolButton:disabled { color: %9; }"
        "#RibbonTabs QTabBar::tab { color: %6; background: transparent; padding: 4px 14px; border: 1px solid transparent; }"
        "#RibbonTabs QTabBar::tab:selected { background: %8; border: 1px solid %5; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; }"
        "#RibbonPage { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4); }"
        "#RibbonGroup { border: 1px solid %5; border-radius: 3px; background: transparent; }"
        "#RibbonGroupCaption { color: %7; }"
        "#RibbonQuickAccess { background: transparent; border: none; }"
        "#RibbonQuickAccess QToolButton { color: %6; }"
        "QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); color: %6; }"
        "QStatusBar QLabel { color: %6; border-left: 1px solid %5; padding: 0px 4px; }")
        .arg(QLatin1String(s.barTop), QLatin1String(s.barBottom), QLatin1String(s.pageTop),
             QLatin1String(s.pageBottom), QLatin1String(s.border), QLatin1String(s.text),
             QLatin1String(s.caption), QLatin1String(s.tabSelected), QLatin1String(s.disabled));
    if (skins) {
        // This string gets its own numbering: %1 barTop, %2 barBottom, %3 border, %4 text, %5
        // pageTop. It is substituted before being appended, so it cannot clash with the sheet
        // above.
        sheet += QStringLiteral(
            "QPushButton { border: 1px solid %3; border-radius: 4px; padding: 3px 12px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); color: %4; }"
            "QPushButton:hover { border-color: #d9a83c; }"
            "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); border-bottom: 1px solid %3; }"
            "QToolBar QToolButton { color: %4; }"
            "QMdiSubWindow { background: %5; }")
            .arg(QLatin1String(s.barTop), QLatin1String(s.barBottom), QLatin1String(s.border),
                 QLatin1String(s.text), QLatin1String(s.pageTop));
    }
    return sheet;
}

QPalette Appearance::palette(const QString &scheme, bool skins)
{
    // Without skins the program keeps the desktop's own palette, as it was
    // before any scheme dressed the application.
    static const QPalette desktop = QApplication::palette();
    // The static is captured on the first call. If QApplication::setPalette runs before that call,
    // a dressed palette is captured instead. apply calls palette before setPalette, so its first
    // call captures the desktop palette.
    if (!skins)
        return desktop;
    const Scheme &s = schemeOf(scheme);
    QPalette p;
    p.setColor(QPalette::Window, s.window);
    p.setColor(QPalette::WindowText, s.windowText);
    p.setColor(QPalette::Base, s.base);
    p.setColor(QPalette::AlternateBase, s.alternate);
    p.setColor(QPalette::Text, s.windowText);
    p.setColor(QPalette::Button, s.button);
    p.setColor(QPalette::ButtonText, s.buttonText);
    p.setColor(QPalette::Highlight, s.highlight);
    p.setColor(QPalette::HighlightedText, s.highlightText);
    p.setColor(QPalette::ToolTipBase, s.base);
    p.setColor(QPalette::ToolTipText, s.windowText);
    // Dark carries the scheme's work-area colour, which apply hands to each QMdiArea.
    p.setColor(QPalette::Dark, s.workArea);
    // On a light window (gray above 128), the text colour is lightened by a factor of 250. On a
    // dark one, lighter(60) darkens it to 60%. Blue and Silver take the first branch; Black, with
    // window gray about 58, takes the second.
    const QColor disabled = QColor(s.windowText).lighter(qGray(s.window) > 128 ? 250 : 60);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

void Appearance::apply(QWidget *frame, const QString &scheme, bool skins)
{
    const QPalette p = palette(scheme, skins);
    QApplication::setPalette(p);
    frame->setStyleSheet(styleSheet(scheme, skins));
    // A work area keeps the background it was made with; give it the new one.
    for (QMdiArea *area : frame->findChildren<QMdiArea *>())
        area->setBackground(p.brush(QPalette::Dark));
}

QIcon Appearance::applicationIcon()
{
    // The icon is loaded from the compiled-in resource path.
    return QIcon(QStringLiteral(":/domora/domora.svg"));
}
