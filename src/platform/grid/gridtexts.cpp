/*
 * Answers each text identifier from three places in turn: texts set while the program runs, kept
 * in a hash, then the standard column of a fixed table, then the identifier itself. set writes
 * into that hash, and installGreek copies the table's Greek column into it through set, so later
 * lookups return the Greek text. The table also feeds standardTexts and greekTexts, which list it
 * in table order.
 */
#include "platform/grid/gridtexts.h"

#include <QHash>

namespace {

// One table entry; each pointer refers to a string literal, with the identifier matching a
// GridTexts constant and both texts held as UTF-8.
struct Row { const char *id; const char *standard; const char *greek; };

// Identifier, standard text, Greek text.
const Row Rows[] = {
    { GridTexts::AlignCenter, "Align Center", "Ευθυγράμμιση στο κέντρο" },
    { GridTexts::AlignLeft, "Align Left", "Ευθυγράμμιση αριστερά" },
    { GridTexts::AlignmentSubMenu, "Alignment", "Ευθυγράμμιση" },
    { GridTexts::AlignRight, "Align Right", "Ευθυγράμμιση δεξιά" },
    { GridTexts::BestFit, "Best Fit", "Βέλτιστη εφαρμογή" },
    { GridTexts::BestFitAllColumns, "Best Fit (all columns)", "Βέλτιστη εφαρμογή όλες οι στήλες" },
    { GridTexts::ClearSorting, "Clear Sorting", "Χωρίς ταξινόμιση" },
    { GridTexts::FieldChooser, "Field Chooser", "Επιλογή πεδίων" },
    { GridTexts::GroupByBox, "Group By Box", "Περιοχή ομαδοποίησης" },
    { GridTexts::GroupByThisField, "Group By This Field", "Ομαδοποίηση με αυτο το πεδίο" },
    { GridTexts::RemoveColumn, "Remove This Column", "Αφαίρεσε αυτή την στήλη" },
    { GridTexts::SortColumnAsc, "Sort Ascending", "Ταξινόμιση αύξουσα" },
    { GridTexts::SortColumnDesc, "Sort Descending", "Ταξινόμιση φθίνουσα" },
    { GridTexts::ShowFooter, "Footer", "Περιοχή συνόλων" },
    { GridTexts::ShowGroupFooter, "Group Footers", "Σύνολα ανά ομάδες" },
    { GridTexts::AvgMenuItem, "Average", "Μέσος Όρος" },
    { GridTexts::CountMenuItem, "Count", "Πλήθος" },
    { GridTexts::MaxMenuItem, "Max", "Μέγιστο" },
    { GridTexts::MinMenuItem, "Min", "Μικρότερο" },
    { GridTexts::NoneMenuItem, "None", "Τίποτα" },
    { GridTexts::SumMenuItem, "Sum", "Αθροισμα" },
    { GridTexts::NewItemRowInfoText, "Click here to add a new row", "Κλίκ εδώ για να εισάγετε νέα γραμμή" },
    { GridTexts::NoDataInfoText, "<No data to display>", "<Δεν υπάρχουν δεδομένα>" },
    { GridTexts::GroupByBoxCaption, "Drag a column header here to group by that column",
      "Μετακινήστε εδώ (με το ποντίκι) μία επικεφαλίδα για ομαδοποίηση με βάση αυτό το πεδίο" },
    { GridTexts::DeletingFocusedConfirmationText, "Delete record?", "Να γίνει διαγραφή αυτής της γραμμής ?!!!" },
    { GridTexts::NavigatorDeleteRecordQuestion, "Delete record?", "Διαγραφή εγγραφής?" },
    { GridTexts::DatePopupClear, "Clear", "Καθαρισμός" },
    { GridTexts::DatePopupNow, "Now", "Τώρα" },
    { GridTexts::DatePopupOK, "OK", "OK" },
    { GridTexts::DatePopupToday, "Today", "Σήμερα" },
    { GridTexts::DateError, "Invalid Date", "Λάθος ημερομηνία" },
};

// The hash is made on the first call and kept until the program ends, so every caller reads and
// writes the same texts.
QHash<QString, QString> &setTexts()
{
    static QHash<QString, QString> texts;
    return texts;
}

} // namespace

// A set text wins, then the table's standard text, then the identifier. For example, after
// set(AlignLeft, "X") this returns "X"; before that it returns "Align Left"; an unknown "foo"
// comes back as "foo".
QString GridTexts::text(const QString &id)
{
    auto it = setTexts().constFind(id);
    if (it != setTexts().cend())
        return *it;
    // Reached only when nothing was set; a linear scan of the table.
    for (const Row &row : Rows)
        if (id == QLatin1String(row.id))
            return QString::fromUtf8(row.standard);
    return id;
}

// Lets the identifier constants be passed directly; they are read as Latin-1, like the table's
// identifiers.
QString GridTexts::text(const char *id)
{
    return text(QString::fromLatin1(id));
}

// QHash::insert replaces an earlier value. An empty text is stored too and then hides the standard
// text.
void GridTexts::set(const QString &id, const QString &text)
{
    setTexts().insert(id, text);
}

// Built fresh on each call, in table order.
QList<QPair<QString, QString>> GridTexts::standardTexts()
{
    QList<QPair<QString, QString>> list;
    for (const Row &row : Rows)
        list.append({ QString::fromLatin1(row.id), QString::fromUtf8(row.standard) });
    return list;
}

QList<QPair<QString, QString>> GridTexts::greekTexts()
{
    QList<QPair<QString, QString>> list;
    for (const Row &row : Rows)
        list.append({ QString::fromLatin1(row.id), QString::fromUtf8(row.greek) });
    return list;
}

// Goes through set, so a later set replaces a Greek text and calling this again puts every Greek
// text back.
void GridTexts::installGreek()
{
    for (const auto &[id, text] : greekTexts())
        set(id, text);
}
