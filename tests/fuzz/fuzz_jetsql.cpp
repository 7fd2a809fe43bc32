// libFuzzer target: the translator must answer every text with a translation
// or a DbError, never crash, hang or read out of bounds.

#include "platform/db/engine.h"
#include "platform/db/jetsql.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SchemaCatalogue catalogue = [] {
        SchemaCatalogue c;
        for (const char *name : {"worksDETAIL", "prjCTG", "dataPROJECTS", "prοjEXPENCES", "wDATE", "TraspH"})
            c.add(QString::fromUtf8(name));
        return c;
    }();
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        JetSql(&catalogue).translate(sql);
    } catch (const DbError &) {
    }
    return 0;
}
