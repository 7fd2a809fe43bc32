/*
 * Keeps the pivot table's interface texts. Two built-in tables give each identifier an English and
 * a Greek text, and a process-wide map of installed texts overrides them. text() looks in that map
 * first, then falls back to the English text from either table, and gives an empty string for an
 * unknown identifier. installGreek() copies the Greek texts into the map, setText() overrides
 * single texts, and resetToStandard() empties the map so lookups give English again.
 */
#include "platform/pivot/engine/pivottexts.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// One table row: identifier, English text, Greek text.
struct TextRow { QString id; QString standard; QString greek; };

// The texts the pivot table shows, in the order the Greek texts are applied.
const QList<TextRow> &textRows()
{
    // Built once, on first use, as a function-local static. The "%s" in the group rows is filled
    // in by withValue.
    static const QList<TextRow> rows = {
        { u"scxSeparator"_s, u"-"_s, u"-"_s },
        { u"scxHide"_s, u"Hide"_s, u"Απόκρυψη"_s },
        { u"scxOrder"_s, u"Order"_s, u"Ταξινόμιση"_s },
        { u"scxMoveToBeginning"_s, u"Move to Beginning"_s, u"Μετακίνηση στην αρχή"_s },
        { u"scxMoveToEnd"_s, u"Move to End"_s, u"Μετακίνηση στο τέλος"_s },
        { u"scxMoveToLeft"_s, u"Move to Left"_s, u"Μετακίνηση αριστερά"_s },
        { u"scxMoveToRight"_s, u"Move to Right"_s, u"Μετακίνηση δεξιά"_s },
        { u"scxExpand"_s, u"Expand"_s, u"Eπέκταση"_s },
        { u"scxCollapse"_s, u"Collapse"_s, u"Σύμπτυξη"_s },
        { u"scxExpandAll"_s, u"Expand All"_s, u"Επέκταση όλων"_s },
        { u"scxCollapseAll"_s, u"Collapse All"_s, u"Σύμπτυξη όλων"_s },
        { u"scxShowCustomization"_s, u"Show Field List"_s, u"Εμφάνιση λίστας πεδίων"_s },
        { u"scxHideCustomization"_s, u"Hide Field List"_s, u"Απόκρυψη λίστας πεδίων"_s },
        { u"scxDropFilterFields"_s, u"Drop Filter Fields Here"_s, u"Μετακινήστε εδώ τα πεδία για λειτουργία φίλτρων"_s },
        { u"scxDropDataItems"_s, u"Drop Data Fields Here"_s, u"Μετακινήστε εδώ τα πεδία για υπολογισμούς"_s },
        { u"scxDropRowFields"_s, u"Drop Row Fields Here"_s, u"Μετακινήστε εδώ τα πεδία για τις γραμμές δεδομένων"_s },
        { u"scxDropColumnFields"_s, u"Drop Column Fields Here"_s, u"Μετακινήστε εδώ τα πεδία για τις στήλες δεδομένων"_s },
        { u"scxGrandTotal"_s, u"Grand Total"_s, u"Γενικό σύνολο"_s },
        { u"scxNoDataToDisplay"_s, u"<No data to display>"_s, u"<Χωρίς στοιχεία για εμφάνιση>"_s },
        { u"scxAddTo"_s, u"Add To"_s, u"Πρόσθεση στο"_s },
        { u"scxDragItems"_s, u"Drag Items to the PivotGrid"_s, u"Μεταφορά αντικειμένων στον πίνακα"_s },
        { u"scxFieldListCaption"_s, u"PivotGrid Field List"_s, u"Λίστα πεδίων συγκεντρωτικού πίνακα"_s },
        { u"scxRowArea"_s, u"Row Area"_s, u"Περιοχή Γραμμών"_s },
        { u"scxColumnArea"_s, u"Column Area"_s, u"Περιοχή Στηλών"_s },
        { u"scxFilterArea"_s, u"Filter Area"_s, u"Περιοχή Φίλτρων"_s },
        { u"scxDataArea"_s, u"Data Area"_s, u"Περιοχή υπολογισμών"_s },
        { u"scxGroupTotal"_s, u"%s Total"_s, u"%s Σύνολο"_s },
        { u"scxGroupCount"_s, u"%s Count"_s, u"%s Πλήθος"_s },
        { u"scxGroupSum"_s, u"%s Sum"_s, u"%s Αθρ."_s },
        { u"scxGroupMin"_s, u"%s Min"_s, u"%s Min"_s },
        { u"scxGroupMax"_s, u"%s Max"_s, u"%s Max"_s },
        { u"scxGroupAverage"_s, u"%s Average"_s, u"%s Μ.Ο."_s },
        { u"scxGroupStdDev"_s, u"%s StdDev"_s, u"%s StdDev"_s },
        { u"scxGroupStdDevP"_s, u"%s StdDevP"_s, u"%s StdDevP"_s },
        { u"scxGroupVariance"_s, u"%s Var"_s, u"%s Var"_s },
        { u"scxGroupVarianceP"_s, u"%s VarP"_s, u"%s VarP"_s },
        { u"scxGroupCustom"_s, u"%s Custom"_s, u"%s Custom"_s },
    };
    return rows;
}

// Texts of the pivot's own controls (the filter pop-up), which the Greek
// table above does not list but the Greek interface still shows in Greek.
const QList<TextRow> &ownRows()
{
    // Kept out of greekTexts(), so that list covers only the rows above.
    static const QList<TextRow> rows = {
        { u"scxFilterShowAll"_s, u"(Show All)"_s, u"(Εμφάνιση όλων)"_s },
        { u"scxFilterSearch"_s, u"Search"_s, u"Αναζήτηση"_s },
        { u"scxFilterBlank"_s, u"(Blank)"_s, u"(Κενά)"_s },
        { u"scxFilterOK"_s, u"OK"_s, u"ΟΚ"_s },
        { u"scxFilterCancel"_s, u"Cancel"_s, u"Άκυρο"_s },
    };
    return rows;
}

QHash<QString, QString> &installed()
{
    // Empty at start, so every lookup falls back to the English text until something is installed.
    static QHash<QString, QString> texts;
    return texts;
}

} // namespace

QString PivotTexts::text(const QString &id)
{
    // An installed text wins, even an empty one.
    const auto it = installed().constFind(id);
    if (it != installed().constEnd())
        return *it;
    // Searches the main table and then the pivot's own texts; the first row with a matching
    // identifier gives the English text.
    for (const QList<TextRow> *rows : {&textRows(), &ownRows()})
        for (const TextRow &row : *rows)
            if (row.id == id)
                return row.standard;
    return QString();
}

void PivotTexts::setText(const QString &id, const QString &text)
{
    installed().insert(id, text);
}

QList<QPair<QString, QString>> PivotTexts::greekTexts()
{
    QList<QPair<QString, QString>> list;
    // Keeps the table's order.
    for (const TextRow &row : textRows())
        list.append({row.id, row.greek});
    return list;
}

void PivotTexts::installGreek()
{
    // Applies the same list that greekTexts() hands to a registry, then the pivot's own texts that
    // the list leaves out. After this every identifier in both tables resolves to Greek.
    for (const auto &[id, text] : greekTexts())
        setText(id, text);
    for (const TextRow &row : ownRows())
        setText(row.id, row.greek);
}

void PivotTexts::resetToStandard()
{
    // Removes every override, including ones made through setText, not only the Greek ones.
    installed().clear();
}

QString PivotTexts::withValue(const QString &id, const QString &value)
{
    QString t = text(id);
    // Replaces every "%s". For example, scxGroupSum with "Amount" gives "Amount Sum" in English. A
    // text without "%s" comes back unchanged, and an unknown identifier gives an empty string.
    return t.replace(u"%s"_s, value);
}
