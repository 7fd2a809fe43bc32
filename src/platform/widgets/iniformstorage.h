#pragma once
// Writes a dialog's controls into one section of a profile file and reads them
// back. A control's key is its object name, "_", and the kind of value it keeps:
// "Checked" for a check box (written "TRUE"/"FALSE"), "Text" for a line edit,
// "Value" for a number box (written in the locale's format).

#include <QList>
#include <QLocale>
#include <QString>

class ProfileFile;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QWidget;

class IniFormStorage {
public:
    explicit IniFormStorage(const QString &section, const QLocale &locale = QLocale());

    QString section() const { return m_section; }
    IniFormStorage &add(QCheckBox *box);
    IniFormStorage &add(QLineEdit *edit);
    IniFormStorage &add(QDoubleSpinBox *number);

    static QString keyOf(const QWidget *control);

    // A key that is present sets its control; a missing or unreadable one
    // leaves the control as it is.
    void load(const ProfileFile &file) const;
    void save(ProfileFile &file) const;

    // "TRUE"/"FALSE", "YES"/"NO", "Y"/"N" in any case, or a number (zero is false).
    static bool parseBool(const QString &text, bool *ok);

private:
    QString m_section;
    QLocale m_locale;
    QList<QWidget *> m_controls;
};
