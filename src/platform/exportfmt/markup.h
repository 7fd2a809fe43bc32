#pragma once
// Helpers shared by the XML and HTML writers.

#include "platform/exportfmt/exporttable.h"

#include <QString>

namespace Markup {

// Drops the characters XML 1.0 does not allow (control characters other than
// tab, line feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF).
QString xmlSafe(const QString &text);

// Escapes &, <, > and " for text and attribute values (after xmlSafe).
QString escape(const QString &text);

// "caption", "data", "group", "groupfooter" or "footer".
QString kindName(ExportRowKind kind);

} // namespace Markup
