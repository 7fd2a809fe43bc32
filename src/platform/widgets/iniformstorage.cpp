/*
 * Saves and restores the values of the added form controls as keys of one profile-file section.
 * add() keeps the controls in order and returns the storage for chaining. Each key is the
 * control's object name plus a suffix chosen by type, and load() and save() walk the list with the
 * same type checks. Numbers are written and read in the locale given at construction.
 */
#include "platform/widgets/iniformstorage.h"

#include "platform/ini/profilefile.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

IniFormStorage::IniFormStorage(const QString &section, const QLocale &locale)
    : m_section(section), m_locale(locale)
{
}

IniFormStorage &IniFormStorage::add(QCheckBox *box) { m_controls << box; return *this; }
IniFormStorage &IniFormStorage::add(QLineEdit *edit) { m_controls << edit; return *this; }
IniFormStorage &IniFormStorage::add(QDoubleSpinBox *number) { m_controls << number; return *this; }

QString IniFormStorage::keyOf(const QWidget *control)
{
    // Check boxes and double spin boxes get their own suffixes and any other control gets "_Text";
    // a check box named "Open" uses "Open_Checked".
    if (qobject_cast<const QCheckBox *>(control))
        return control->objectName() + QStringLiteral("_Checked");
    if (qobject_cast<const QDoubleSpinBox *>(control))
        return control->objectName() + QStringLiteral("_Value");
    return control->objectName() + QStringLiteral("_Text");
}

bool IniFormStorage::parseBool(const QString &text, bool *ok)
{
    // The words match after trimming, in any case; anything else must be an integer, non-zero
    // meaning true. "2" gives true, "0" false, and "maybe" sets ok to false.
    const QString t = text.trimmed().toUpper();
    *ok = true;
    if (t == QLatin1String("TRUE") || t == QLatin1String("YES") || t == QLatin1String("Y"))
        return true;
    if (t == QLatin1String("FALSE") || t == QLatin1String("NO") || t == QLatin1String("N"))
        return false;
    const int number = t.toInt(ok);
    return *ok && number != 0;
}

void IniFormStorage::load(const ProfileFile &file) const
{
    for (QWidget *control : m_controls) {
        const QString key = keyOf(control);
        // A missing key or a value that doesn't parse leaves the control as it was.
        if (!file.hasKey(m_section, key))
            continue;
        const QString text = file.readString(m_section, key);
        bool ok = false;
        if (auto *box = qobject_cast<QCheckBox *>(control)) {
            const bool value = parseBool(text, &ok);
            if (ok)
                box->setChecked(value);
        } else if (auto *number = qobject_cast<QDoubleSpinBox *>(control)) {
            const double value = m_locale.toDouble(text.trimmed(), &ok);
            if (ok)
                number->setValue(value); // the box keeps it within its range
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            // Text comes back exactly as stored, without trimming.
            edit->setText(text);
        }
    }
}

void IniFormStorage::save(ProfileFile &file) const
{
    for (QWidget *control : m_controls) {
        const QString key = keyOf(control);
        if (auto *box = qobject_cast<QCheckBox *>(control))
            file.writeBool(m_section, key, box->isChecked(), true);
        else if (auto *number = qobject_cast<QDoubleSpinBox *>(control))
            file.writeString(m_section, key, m_locale.toString(number->value(), 'f', number->decimals()));
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            file.writeString(m_section, key, edit->text());
    }
}
