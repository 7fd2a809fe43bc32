/*
 * Fills the first fields of a new record for each dataset that has a handler, and works out a
 * staff record's hourly rates before it is posted. Each handler writes several kinds of value into
 * the given FieldRow: fixed lookup references, amounts and rates from the context's settings, and
 * placeholder texts stamped from the context's clock. forDataset picks the handler by dataset name
 * from a static table. The project and customer handlers each draw one number from a year counter
 * through the context, so that number is used up whether or not the record is kept.
 */
#include "data/recorddefaults.h"

#include "data/operand.h"
#include "platform/format/clock.h"
#include "platform/format/datetimepattern.h"

#include <QHash>

namespace RecordDefaults {

namespace {

// Ends in a space so the code or stamp that follows stays apart from the words.
const QString NewEntry = QStringLiteral("Νέα εγγραφή ");

// The current time written with one of the clock patterns of new records.
QString clockText(const DefaultsContext &context, const char *pattern)
{
    // Each call reads the clock afresh, so two stamps that one handler writes can differ by some
    // milliseconds.
    return formatDateTime(context.clock->now(), QString::fromLatin1(pattern), context.locale);
}

QDate today(const DefaultsContext &context)
{
    return context.clock->now().date();
}

// "yy-mm-" and the next number of a year counter: 10-09-007.
QString yearCode(const DefaultsContext &context, YearCounter counter)
{
    const int number = context.nextYearCounter(counter);
    return QString(clockText(context, "yy-mm-") + counterText(number));
}

} // namespace

QString counterText(int value)
{
    // rightJustified pads on the left and does not cut a longer text, so 42 gives "042" and 12345
    // stays "12345".
    return QString::number(value).rightJustified(3, QLatin1Char('0'));
}

void project(FieldRow &row, const DefaultsContext &context)
{
    const QString code = yearCode(context, YearCounter::Projects);
    const QDate date = today(context);
    // Year and month come from the same clock as the code's "yy-mm-" prefix, so a fixed clock in
    // tests fixes both.
    row.setValue("yID", date.year());
    row.setValue("mID", date.month());
    row.setValue("prjCODE", code);
    row.setValue("prjDESCR1", QStringLiteral("Νέο έργο"));
    row.setValue("clientID", context.settings.defaultCustomerId);
    row.setValue("zID", 1);
    row.setValue("pstaID", 1);
    row.setValue("prjREM", QString(QStringLiteral("Κωδικός έργου ") + code));
}

void customer(FieldRow &row, const DefaultsContext &context)
{
    const QString code = yearCode(context, YearCounter::Customers);
    // The code and the name share one drawn number, so a new customer shows the same code after
    // "Π-" and after the placeholder.
    row.setValue("clientCOD", QString(QStringLiteral("Π-") + code));
    row.setValue("clinetNAME", QString(NewEntry + code));
    row.setValue("CLcategID", 1);
}

void supplier(FieldRow &row, const DefaultsContext &context)
{
    // Only the name is set; its millisecond stamp keeps two suppliers added in the same second
    // apart.
    row.setValue("supNAME", QString(NewEntry + clockText(context, "hh-mmsszzz")));
}

void staff(FieldRow &row, const DefaultsContext &context)
{
    row.setValue("stufNAME", QString(NewEntry + clockText(context, "yy-mm hhmmsszzz")));
    row.setValue("STUFspecID", 1);
    row.setValue("stufHCOST", 0.0);
    row.setValue("stufDayCost", 0.0);
    // With eight hours a day and zero day amounts, deriveStaffRates later writes hourly values of
    // zero instead of leaving them untouched.
    row.setValue("stufHoursPerDay", 8.0);
    row.setValue("stufDayCharge", 0.0);
    row.setValue("stufDailyPay", 0.0);
    row.setValue("stufSTATUS", 1);
    row.setValue("stufREM", QString(NewEntry + clockText(context, "yy-mm hhmmss-zzz")));
}

void material(FieldRow &row, const DefaultsContext &context)
{
    // A material belongs to the group selected in the materials window; with
    // none selected it gets group 0.
    const QVariant group = context.currentMaterialGroup ? context.currentMaterialGroup() : QVariant();
    // A valid group is written as it is, whatever its type; only an invalid QVariant, or a context
    // without the callback, gives 0.
    row.setValue("matGroupID", group.isValid() ? group : QVariant(0));
    const QString stamp = clockText(context, "mmdd hhmmsszzz");
    row.setValue("matTYPE", QString(QStringLiteral("Τύπος ") + stamp));
    row.setValue("matDESCR", QString(QStringLiteral("Νέο Υλικό ") + stamp + QStringLiteral("- Γράψε την περιγραφή")));
    row.setValue("unitID", 1);
}

// Ledger rows start without a project (-1): the window or the user picks it.
void projectExpense(FieldRow &row, const DefaultsContext &context)
{
    row.setValue("prjID", -1);
    row.setValue("TexpID", context.settings.defaultExpenseId);
    row.setValue("PexpAMMOUNT", 0.0);
    row.setValue("PexpVAT", 0.0);
}

void materialInvoice(FieldRow &row, const DefaultsContext &context)
{
    row.setValue("prjID", -1);
    row.setValue("supID", 1);
    row.setValue("minvCOST", 0.0);
    row.setValue("minvPRICE", 0.0);
    row.setValue("minvVATp", context.settings.defaultVat);
    row.setValue("minvDISCp", 0.0);
}

void customerPayment(FieldRow &row, const DefaultsContext &context)
{
    row.setValue("prjID", -1);
    row.setValue("payDATE", today(context));
    row.setValue("payAMMOUNT", 0.0);
    row.setValue("paywID", 1);
    row.setValue("bankID", 1);
    row.setValue("chpID", 1);
}

void customerInvoice(FieldRow &row, const DefaultsContext &context)
{
    row.setValue("prjID", -1);
    row.setValue("PinvDATE", today(context));
    row.setValue("PinvVATp", context.settings.defaultVat);
    row.setValue("PinvAMMOUNT", 0.0);
    row.setValue("PinvTAXp", context.settings.defaultTax);
    row.setValue("PinvREDUCp", context.settings.defaultRetention);
}

Handler forDataset(const QString &datasetName)
{
    // Built once, on the first call; a name must match its key exactly, case included, so
    // "dprojects" gives nullptr.
    static const QHash<QString, Handler> handlers = {
        {"DProjects", project},
        {"DClients", customer},
        {"DSuppliers", supplier},
        {"DStuff", staff},
        {"DMaterials", material},
        {"ProjectExpens", projectExpense},
        {"MatInvoices", materialInvoice},
        {"ProjectPays", customerPayment},
        {"ProjectINVOICES", customerInvoice},
    };
    return handlers.value(datasetName, nullptr);
}

void deriveStaffRates(FieldRow &row)
{
    const Operand hours = Operand::of(row.value("stufHoursPerDay"));
    // Zero, negative or empty hours return before any division, so both hourly fields keep what
    // they hold.
    if (hours.isEmpty() || hours.value() <= 0)
        return;
    // With a day cost of 120 and 8 hours a day, the hourly cost becomes 15; the daily pay feeds
    // stufHourlyPay the same way, a field that staff() does not preset.
    row.setValue("stufHCOST", (Operand::of(row.value("stufDayCost")) / hours).toVariant());
    row.setValue("stufHourlyPay", (Operand::of(row.value("stufDailyPay")) / hours).toVariant());
}

} // namespace RecordDefaults
