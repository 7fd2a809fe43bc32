/*
 * Chooses a field's display pattern from the configured formats, by its column type, the rule set
 * of its dataset and, for floats, a case-sensitive ending of its name.
 */
#include "data/displayformats.h"

namespace DisplayFormatRules {

namespace {

bool endsWithAny(const QString &name, std::initializer_list<const char *> endings)
{
    for (const char *ending : endings) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseSensitive))
            return true;
    }
    return false;
}

} // namespace

QString patternFor(ColumnType type, const QString &fieldName, XdmCatalogue::DisplayFormats rules,
                   const DisplayFormatSettings &formats)
{
    using XdmCatalogue::DisplayFormats;
    // The None rule set gives no pattern for any type.
    if (rules == DisplayFormats::None)
        return {};

    switch (type) {
    case ColumnType::Integer:
        return formats.integer;
    case ColumnType::Float:
        if (rules == DisplayFormats::Report)
            return endsWithAny(fieldName, {"Pcnt"}) ? formats.percent : formats.integer;
        return endsWithAny(fieldName, {"Pcnt", "VATp", "DISCp", "REDUCp", "TAXp"}) ? formats.percent
                                                                                   : formats.floating;
    case ColumnType::DateTime:
        return formats.date;
    default:
        return {};
    }
}

} // namespace DisplayFormatRules
