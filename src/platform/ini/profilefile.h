#pragma once
// A profile (INI) file as the program's settings and layout files use it:
// "[section]" lines open sections, "key=value" lines set keys, section and key
// names match without regard to case, values are taken as they stand (no
// quoting, no escapes). Reading is tolerant: lines that are not understood are
// ignored, so a damaged file never stops the program. Writing keeps the order of
// sections and keys and replaces the file atomically.

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(const QString &path); // loads the file when it exists

    QString path() const { return m_path; }
    bool exists() const;       // the file was there when loaded
    bool load();               // (re)reads the file; false when missing or unreadable

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // The line of the file (from 1) that set the key, or opened the section; 0
    // when it was not read from the file. Loaders name it in their messages.
    int lineOf(const QString &section, const QString &key) const;
    int lineOf(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    // Decimal digits with an optional minus sign; anything else gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    // A real number written with the locale's decimal separator; unreadable gives def.
    double readReal(const QString &section, const QString &key, double def,
                    const QLocale &locale = QLocale()) const;
    // "True"/"False" in any case; a number is false when zero, true otherwise;
    // anything else (or a missing key) gives def.
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeReal(const QString &section, const QString &key, double value,
                   const QLocale &locale = QLocale());
    // Written as "True"/"False" (upper = false) or "TRUE"/"FALSE" (upper = true).
    void writeBool(const QString &section, const QString &key, bool value, bool upper = false);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);
    void clear();

    // Writes the whole file (UTF-8) through a temporary file and a rename.
    bool save(QString *error = nullptr) const;

    // Opens the file, sets one value and saves it again.
    static bool writeValue(const QString &path, const QString &section, const QString &key,
                           const QString &value, QString *error = nullptr);

private:
    // Names are found through hashes of their case-folded form, so that a
    // file of any size is read in one pass.
    struct Entry { QString key; QString value; int line = 0; };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, int> keyIndex;   // folded key -> entry
        int line = 0;
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    const Entry *findEntry(const QString &section, const QString &key) const;
    Section &addSection(const QString &name, int line);
    void reindex();

    QString m_path;
    bool m_exists = false;
    QList<Section> m_sections;
    QHash<QString, int> m_sectionIndex;     // folded name -> section
};
