// The settings dialog, on its first page and on the database page.

#include "tools/domora-screenshots/shots.h"

#include "app/startupfiles.h"
#include "app/uformappsettings.h"

#include <QDir>
#include <QTreeWidget>

// Writes first-run settings to Connect.ini and pictures the dialog on its opening page. It then
// selects one tree item per entry of pages: top is the top-level index, and a child of -1 keeps
// that top item itself. For example, {1, 2} picks the third child of the second top item.
DOMORA_SHOT(settings_dialog)
{
    const QString settings = QDir(shot.programFolder).filePath(QStringLiteral("Connect.ini"));
    writeFirstRunSettings(settings);
    TFormApplicationSettings dialog(settings);
    dialog.show();
    // save runs pending events before it grabs, so the newly shown dialog is laid out first.
    shot.save(&dialog, QStringLiteral("settings-dialog"));
    const struct { int top, child; const char *file; } pages[] = {
        {0, 1, "settings-dialog-database"},
        {1, -1, "settings-dialog-defaults"},
        {1, 2, "settings-dialog-works"},
        {2, -1, "settings-dialog-other"},
    };
    for (const auto &page : pages) {
        QTreeWidgetItem *item = dialog.tree()->topLevelItem(page.top);
        if (page.child >= 0)
            item = item->child(page.child);
        dialog.tree()->setCurrentItem(item);
        shot.save(&dialog, QLatin1String(page.file));
    }
}
