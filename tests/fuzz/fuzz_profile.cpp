// libFuzzer: a settings (profile) file, read and queried.
#include "platform/ini/profilefile.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Connect.ini"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    out.write(reinterpret_cast<const char *>(data), qint64(size));
    out.close();
    ProfileFile file(path);
    // Each section and key the parser found is looked up again and parsed as an integer, with that
    // key's line number passed as the default. This exercises the lookup, the integer parse and
    // the line tracking for every key.
    for (const QString &section : file.sections())
        for (const QString &key : file.keys(section))
            (void)file.readInteger(section, key, file.lineOf(section, key));
    return 0;
}
