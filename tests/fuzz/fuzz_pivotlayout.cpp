// libFuzzer: a pivot layout file ("P_" + name + ".ini") restored into a layout.
#include "platform/pivot/engine/pivotlayoutfile.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A single static directory is shared by all inputs, so each one rewrites P_Pivot.ini.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P_Pivot.ini"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    out.write(reinterpret_cast<const char *>(data), qint64(size));
    out.close();
    PivotLayout layout;
    // Only field names are set, so the file's [Field.<name>] sections have these three fields to
    // apply to.
    for (const char *name : {"bankDESCR", "MyMonth", "payAMMOUNT"}) {
        PivotFieldLayout f;
        f.name = QString::fromLatin1(name);
        layout.fields.append(f);
    }
    QString error;
    // The outcome is ignored; only a crash or a hang counts.
    PivotLayoutFile::restore(layout, path, &error);
    return 0;
}
