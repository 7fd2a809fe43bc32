#include "data/schemascript.h"

#include "platform/db/sqliteengine.h"

#include <QFile>

namespace SchemaScriptText {
extern const char *const Tables;
extern const char *const FirstRows;
}

namespace SchemaScript {

QString tables()
{
    return QString::fromUtf8(SchemaScriptText::Tables);
}

QString firstRows()
{
    return QString::fromUtf8(SchemaScriptText::FirstRows);
}

void createDatabase(const QString &path)
{
    SqliteEngine engine;
    ConnectionValues values;
    values.provider = QStringLiteral("SQLite");
    values.dataSource = path;
    engine.create(values);
    try {
        engine.executeNative(QStringLiteral("BEGIN;\n") + tables() + QLatin1Char('\n') + firstRows()
                             + QStringLiteral("\nCOMMIT;"));
    } catch (...) {
        engine.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace SchemaScript
