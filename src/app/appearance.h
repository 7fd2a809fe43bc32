#pragma once
// The colour schemes "Blue", "Black" and "Silver" and the skins switch. The
// scheme always colours the ribbon and the status bar; with skins on it also
// dresses the whole program (palette, buttons, work area).

#include <QIcon>
#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

class Appearance {
public:
    static QStringList schemeNames();
    static bool isScheme(const QString &name);
    // A swatch of the scheme, for its button.
    static QIcon schemeIcon(const QString &scheme);

    // The style sheet of a frame window for a scheme (unknown names: "Blue").
    static QString styleSheet(const QString &scheme, bool skins);
    // The application palette: the scheme's with skins on, the desktop's with them off.
    static QPalette palette(const QString &scheme, bool skins);

    // The program's mark (a house), the icon of every window.
    static QIcon applicationIcon();

    // Applies both to the frame and to the application.
    static void apply(QWidget *frame, const QString &scheme, bool skins);
};
