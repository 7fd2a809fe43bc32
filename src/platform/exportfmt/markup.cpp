/*
 * Text helpers for the XML and HTML writers. xmlSafe strips characters XML 1.0 forbids, escape
 * runs xmlSafe and then replaces the four markup characters, and kindName gives the word both
 * writers use for a row kind.
 */
#include "platform/exportfmt/markup.h"

QString Markup::xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole, and its low half is consumed by advancing i. A
        // surrogate without its partner is dropped by the next test.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c).append(text.at(++i));
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        // Only C0 controls are dropped; U+007F and the C1 range are kept.
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue;
        out.append(c);
    }
    return out;
}

QString Markup::escape(const QString &text)
{
    QString out;
    const QString safe = xmlSafe(text);
    out.reserve(safe.size());
    for (QChar c : safe) {
        // The apostrophe is left as it is, so attribute values built from this output are wrapped
        // in double quotes.
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString Markup::kindName(ExportRowKind kind)
{
    switch (kind) {
    case ExportRowKind::Caption: return QStringLiteral("caption");
    case ExportRowKind::Data: return QStringLiteral("data");
    case ExportRowKind::Group: return QStringLiteral("group");
    case ExportRowKind::GroupFooter: return QStringLiteral("groupfooter");
    case ExportRowKind::Footer: return QStringLiteral("footer");
    }
    // Reached only for a value outside the enumerators, e.g. one cast from an int; such a row is
    // named as data.
    return QStringLiteral("data");
}
