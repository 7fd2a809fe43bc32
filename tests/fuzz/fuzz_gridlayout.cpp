// libFuzzer: a grid layout file ("S_" + level + ".ini") read into a grid.
#include "platform/grid/datagrid.h"
#include "platform/grid/gridlayoutfile.h"
#include "platform/grid/gridtableview.h"
#include "platform/ini/profilefile.h"

#include <QApplication>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_gridlayout";
    static char *argv[] = {name, nullptr};
    // These statics make one application for the whole fuzzing process. The comma operator sets
    // the offscreen platform before the QApplication constructor runs, so no display is needed.
    static QApplication *app = (qputenv("QT_QPA_PLATFORM", "offscreen"), new QApplication(argc, argv));
    (void)app;
    // The directory is static and the file name fixed, so each input overwrites the same file.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S_WorksView.ini"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    out.write(reinterpret_cast<const char *>(data), qint64(size));
    out.close();
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("wID"), QStringLiteral("region"), QStringLiteral("amount")});
    DataGrid grid;
    // The level name matches the "S_WorksView.ini" file name above.
    GridTableView *view = grid.addLevel(QStringLiteral("WorksView"), QString(), &model);
    QString error;
    // The result and the error are ignored; only a crash or a hang counts as a failure.
    GridLayoutFile::read(*view, ProfileFile(path), &error);
    return 0;
}
