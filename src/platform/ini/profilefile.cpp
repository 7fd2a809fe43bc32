/*
 * Reads a profile file into memory, lets callers query and change it by case-insensitive section
 * and key names, and writes it back whole. load decodes the bytes, walks them line by line and
 * builds a list of sections, each with its entries in file order. It also builds hashes from
 * case-folded names to list positions, and every lookup goes through them. Writers edit the lists
 * and hashes directly; removals rebuild all hashes through reindex because they shift positions.
 * save writes only sections and entries, so comments, blank lines and ignored lines of the loaded
 * file are not written back.
 */
#include "platform/ini/profilefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Settings files come from this program (UTF-8) or from older installations
// and hand edits (the Greek Windows code page); anything else is read as
// Latin-1 so that no byte sequence can stop the program.
QString decode(const QByteArray &bytes)
{
    // Stateless decoding keeps no partial sequence between calls, so hasError reports any invalid
    // byte in this one buffer.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder greek("windows-1253");
    // isValid is false when this Qt build does not know the encoding name; then the Latin-1 step
    // is used directly.
    if (greek.isValid()) {
        text = greek.decode(bytes);
        if (!greek.hasError())
            return text;
    }
    // Latin-1 maps every byte to a character, so this last step cannot fail.
    return QString::fromLatin1(bytes);
}

QString folded(const QString &name)
{
    // Case folding lets "Window", "WINDOW" and "window" share one hash key in every index.
    return name.toCaseFolded();
}

bool parseInteger(const QString &text, qlonglong *value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only ASCII digits pass, because isDigit alone would also accept digits of other scripts,
        // plus one minus sign in first place: "-12" is read, while "+12", "1 000" and "1.0" give
        // false, and a lone "-" fails in toLongLong.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-')))
            return false;
    }
    bool ok = false;
    *value = t.toLongLong(&ok);
    // A number beyond the qlonglong range makes toLongLong fail, so it is rejected too.
    return ok;
}

} // namespace

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    load();
}

bool ProfileFile::exists() const
{
    return m_exists;
}

bool ProfileFile::load()
{
    // Previous content goes first, so a failed reload leaves the object empty with exists() false.
    clear();
    m_exists = false;
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    m_exists = true;
    const QString text = decode(file.readAll());

    Section *current = nullptr;
    int lineNumber = 0;
    // Splitting on '\n' alone still handles CRLF files, because trimming removes the trailing
    // '\r'. lineNumber counts every line, blank and comment lines included, so it equals the
    // line's number in the file.
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        const QString line = raw.trimmed().toString().remove(QChar(0));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // A header without its closing bracket still opens a section, so
            // that the keys below it never leak into the section above.
            int end = line.indexOf(QLatin1Char(']'));
            // Example: "[Grid]" has end 5 and gives "Grid"; "[Grid" has end -1, and mid(1, -1)
            // takes the rest, again "Grid". Text after ']' is ignored.
            const QString name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            // A repeated header reopens the earlier section with the same folded name instead of
            // adding a second one, so its keys join that section's list.
            current = findSection(name);
            if (!current)
                current = &addSection(name, lineNumber);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines without '=' or with '=' first (an empty key) are skipped, as are key lines before
        // any header.
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString foldedKey = folded(key);
        if (current->keyIndex.contains(foldedKey))
            continue;   // the first occurrence of a key wins, as profile readers do
        current->keyIndex.insert(foldedKey, int(current->entries.size()));
        // Only the first '=' splits, so a value may contain '=': "a=b=c" gives key "a" and value
        // "b=c".
        current->entries.append(Entry{key, line.mid(eq + 1).trimmed(), lineNumber});
    }
    return true;
}

ProfileFile::Section &ProfileFile::addSection(const QString &name, int line)
{
    // The index stores a position, not a pointer, so it survives the list growing; the returned
    // reference holds only until m_sections changes again.
    m_sectionIndex.insert(folded(name), int(m_sections.size()));
    m_sections.append(Section{name, {}, {}, line});
    return m_sections.last();
}

void ProfileFile::reindex()
{
    // Called after removals, which shift the positions held at both levels of index.
    m_sectionIndex.clear();
    for (int i = 0; i < m_sections.size(); ++i) {
        Section &s = m_sections[i];
        m_sectionIndex.insert(folded(s.name), i);
        s.keyIndex.clear();
        for (int k = 0; k < s.entries.size(); ++k)
            s.keyIndex.insert(folded(s.entries.at(k).key), k);
    }
}

ProfileFile::Section *ProfileFile::findSection(const QString &name)
{
    const auto it = m_sectionIndex.constFind(folded(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

const ProfileFile::Section *ProfileFile::findSection(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(folded(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections.at(*it);
}

const ProfileFile::Entry *ProfileFile::findEntry(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    const auto it = s->keyIndex.constFind(folded(key));
    return it == s->keyIndex.constEnd() ? nullptr : &s->entries.at(*it);
}

bool ProfileFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool ProfileFile::hasKey(const QString &section, const QString &key) const
{
    return findEntry(section, key) != nullptr;
}

QStringList ProfileFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

QStringList ProfileFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            names << e.key;
    return names;
}

int ProfileFile::lineOf(const QString &section, const QString &key) const
{
    const Entry *e = findEntry(section, key);
    return e ? e->line : 0;
}

int ProfileFile::lineOf(const QString &section) const
{
    const Section *s = findSection(section);
    return s ? s->line : 0;
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Entry *e = findEntry(section, key);
    return e ? e->value : def;
}

int ProfileFile::readInteger(const QString &section, const QString &key, int def) const
{
    qlonglong v = 0;
    // Numbers outside int, such as "3000000000", give def, as does text parseInteger rejects; a
    // missing key reads as an empty string and so gives def.
    if (!parseInteger(readString(section, key), &v) || v < INT_MIN || v > INT_MAX)
        return def;
    return int(v);
}

double ProfileFile::readReal(const QString &section, const QString &key, double def,
                             const QLocale &locale) const
{
    const QString text = readString(section, key).trimmed();
    if (text.isEmpty())
        return def;
    bool ok = false;
    double v = locale.toDouble(text, &ok);
    if (!ok) // files written on a machine with another decimal sign
        v = QLocale::c().toDouble(text, &ok);
    return ok ? v : def;
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString text = readString(section, key).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    qlonglong v = 0;
    // After the words, "0" gives false and "1" or "-3" true; "yes" or an empty value fall through
    // to def.
    if (parseInteger(text, &v))
        return v != 0;
    return def;
}

void ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Line breaks would split the entry on the next read.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section *s = findSection(section);
    if (!s)
        s = &addSection(section, 0);
    const QString foldedKey = folded(key);
    const auto it = s->keyIndex.constFind(foldedKey);
    if (it != s->keyIndex.constEnd()) {
        // An existing key keeps its first spelling and its line; only the value changes.
        s->entries[*it].value = clean;
        return;
    }
    s->keyIndex.insert(foldedKey, int(s->entries.size()));
    s->entries.append(Entry{key, clean, 0});
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeReal(const QString &section, const QString &key, double value,
                            const QLocale &locale)
{
    QLocale l = locale;
    // Without group separators a number such as 12345.5 is written as one token in the locale's
    // decimal sign, which readReal with the same locale reads on its first try.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    writeString(section, key, l.toString(value, 'g', 15));
}

void ProfileFile::writeBool(const QString &section, const QString &key, bool value, bool upper)
{
    if (upper)
        writeString(section, key, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    else
        writeString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void ProfileFile::removeKey(const QString &section, const QString &key)
{
    if (Section *s = findSection(section)) {
        const QString foldedKey = folded(key);
        // Entries match by folded name, the same rule as the index; reindex then rebuilds all
        // positions, since later entries have moved.
        s->entries.removeIf([&](const Entry &e) { return folded(e.key) == foldedKey; });
        reindex();
    }
}

void ProfileFile::removeSection(const QString &section)
{
    const QString foldedName = folded(section);
    // Every section whose folded name matches is removed.
    m_sections.removeIf([&](const Section &s) { return folded(s.name) == foldedName; });
    reindex();
}

void ProfileFile::clear()
{
    // m_exists and m_path are left unchanged.
    m_sections.clear();
    m_sectionIndex.clear();
}

bool ProfileFile::save(QString *error) const
{
    QString text;
    for (const Section &s : m_sections) {
        // A blank line separates sections; each entry becomes key=value with a '\n' ending, for
        // example "[Grid]\nwidth=10\n".
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry &e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
    }
    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file and only commit replaces the target, so on failure the
    // old file stays as it was; the message names the path and Qt's error string.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου %1: %2")
                         .arg(m_path, file.errorString());
        return false;
    }
    return true;
}

bool ProfileFile::writeValue(const QString &path, const QString &section, const QString &key,
                             const QString &value, QString *error)
{
    // The constructor loads the file if present, so other sections and keys are kept, while its
    // comments and ignored lines are dropped on save.
    ProfileFile file(path);
    file.writeString(section, key, value);
    return file.save(error);
}
