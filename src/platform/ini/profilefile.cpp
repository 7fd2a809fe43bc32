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
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder greek("windows-1253");
    if (greek.isValid()) {
        text = greek.decode(bytes);
        if (!greek.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool parseInteger(const QString &text, qlonglong *value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == QLatin1Char('-')))
            return false;
    }
    bool ok = false;
    *value = t.toLongLong(&ok);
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
    m_sections.clear();
    m_exists = false;
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    m_exists = true;
    const QString text = decode(file.readAll());

    Section *current = nullptr;
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed().toString().remove(QChar(0));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // A header without its closing bracket still opens a section, so
            // that the keys below it never leak into the section above.
            int end = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            current = findSection(name);
            if (!current) {
                m_sections.append(Section{name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool known = false;
        for (const Entry &e : std::as_const(current->entries))
            known = known || sameName(e.key, key);
        if (!known) // the first occurrence of a key wins, as profile readers do
            current->entries.append(Entry{key, value});
    }
    return true;
}

ProfileFile::Section *ProfileFile::findSection(const QString &name)
{
    for (Section &s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

const ProfileFile::Section *ProfileFile::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

bool ProfileFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool ProfileFile::hasKey(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (sameName(e.key, key))
                return true;
    return false;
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

QString ProfileFile::readString(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (sameName(e.key, key))
                return e.value;
    return def;
}

int ProfileFile::readInteger(const QString &section, const QString &key, int def) const
{
    qlonglong v = 0;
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
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    for (Entry &e : s->entries) {
        if (sameName(e.key, key)) {
            e.value = clean;
            return;
        }
    }
    s->entries.append(Entry{key, clean});
}

void ProfileFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeReal(const QString &section, const QString &key, double value,
                            const QLocale &locale)
{
    QLocale l = locale;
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
    if (Section *s = findSection(section))
        s->entries.removeIf([&](const Entry &e) { return sameName(e.key, key); });
}

void ProfileFile::removeSection(const QString &section)
{
    m_sections.removeIf([&](const Section &s) { return sameName(s.name, section); });
}

void ProfileFile::clear()
{
    m_sections.clear();
}

bool ProfileFile::save(QString *error) const
{
    QString text;
    for (const Section &s : m_sections) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry &e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
    }
    QSaveFile file(m_path);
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
    ProfileFile file(path);
    file.writeString(section, key, value);
    return file.save(error);
}
