#pragma once
// Which display pattern a field of the data module's datasets gets when its
// dataset opens: by the field's type, and for floats by the ending of its name.

#include "data/xdmcatalogue.h"
#include "data/xdmsettings.h"

namespace DisplayFormatRules {

// The pattern for a field, or an empty string for none.
//  Standard: Integer → integer format; Float → float format, or the percent
//            format when the name ends, in exactly this case, in "Pcnt", "VATp",
//            "DISCp", "REDUCp" or "TAXp"; DateTime → date format.
//  Report:   Integer and Float → integer format, or percent when the name ends
//            in "Pcnt"; DateTime → date format.
// Text, Memo, Blob and Counter fields show their values unformatted.
QString patternFor(ColumnType type, const QString &fieldName, XdmCatalogue::DisplayFormats rules,
                   const DisplayFormatSettings &formats);

} // namespace DisplayFormatRules
