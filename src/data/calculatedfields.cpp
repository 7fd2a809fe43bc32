/*
 * Computes the derived fields of one dataset row in place. forDataset maps a dataset name to its
 * handler. Each handler reads stored fields through num, does the arithmetic on Operand so that an
 * empty input empties the result, and writes the result back through put. The date handlers share
 * dateOf and putDateLabels, and month labels are cached per thread and per locale.
 */
#include "data/calculatedfields.h"

#include "data/operand.h"
#include "platform/format/calendarlabels.h"

#include <QDateTime>
#include <QHash>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace CalculatedFields {

using CalendarLabels::weekNumber;
using CalendarLabels::yearLabel;

namespace {

// Dates reach the handlers as QDate, QDateTime or ISO text, depending on the
// engine and on whether a user typed them; the time of day never matters here.
QDate dateOf(const QVariant &v)
{
    // A missing or null date gives an invalid QDate, and the callers turn that into empty labels.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default: {
        const QString text = v.toString().trimmed();
        // Only the first ten characters are parsed, so text that carries a time after the ISO date
        // still reads. Any other text gives an invalid date.
        QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        return d;
    }
    }
}

Operand num(const FieldRow &row, const QString &field)
{
    // A field the row lacks comes back as an invalid QVariant and so becomes an empty operand.
    return Operand::of(row.value(field));
}

void put(FieldRow &row, const QString &field, Operand v)
{
    // An empty result is stored as an invalid QVariant, which is how a null is represented.
    row.setValue(field, v.toVariant());
}

const Operand Hundred(100.0);

// The label names the month alone, and formatting it costs more than all the
// rest of a row: an analysis of thousands of rows formats each month once.
QString monthLabel(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return QString();
    // The cache is thread_local, so threads never share or overwrite each other's labels.
    thread_local QLocale labelled;
    thread_local std::array<QString, 12> labels;
    // When the locale changes, all twelve cached labels are discarded.
    if (locale != labelled) {
        labelled = locale;
        labels = {};
    }
    // month() runs from 1 to 12, which gives indexes 0 to 11. A valid date is guaranteed above.
    QString &label = labels[date.month() - 1];
    // A slot not yet filled holds a null string, so a label computed once is reused even if it is
    // empty.
    if (label.isNull())
        label = CalendarLabels::monthLabel(date, locale);
    return label;
}

// MyMonth and MyWeekNumber of a date field; both empty when the date is.
void putDateLabels(FieldRow &row, const QString &dateField, const QLocale &locale)
{
    const QDate d = dateOf(row.value(dateField));
    // Both fields are written even for an invalid date, which clears labels left from an earlier
    // value.
    row.setValue(QStringLiteral("MyMonth"), d.isValid() ? QVariant(monthLabel(d, locale)) : QVariant());
    row.setValue(QStringLiteral("MyWeekNumber"), d.isValid() ? QVariant(weekNumber(d)) : QVariant());
}

} // namespace

void workEntry(FieldRow &row, const QLocale &)
{
    // For example, a price of 10, 3 pieces and a 20% discount give an amount of 30, a discount of
    // 6 and a debit of 24.
    const Operand amount = num(row, u"wPRICE"_s) * num(row, u"wPCS"_s);
    const Operand discount = amount * num(row, u"wDISCp"_s) / Hundred;
    put(row, u"MyAmount"_s, amount);
    put(row, u"MyDiscount"_s, discount);
    put(row, u"MyDebit"_s, amount - discount);
}

void materialEntry(FieldRow &row, const QLocale &)
{
    const Operand pcs = num(row, u"wmatPCS"_s);
    const Operand sales = num(row, u"wmatPRICE"_s) * pcs;
    const Operand discount = sales * num(row, u"wmatDISCp"_s) / Hundred;
    // MyAmount is priced at cost, while the sales value, discount and debit use the selling price.
    put(row, u"MyAmount"_s, num(row, u"wmatCOST"_s) * pcs);
    put(row, u"MySalesValue"_s, sales);
    put(row, u"MyDiscount"_s, discount);
    put(row, u"MyDebit"_s, sales - discount);
}

void materialsCharge(FieldRow &row, const QLocale &)
{
    // For example, a price of 50 with a 10% discount gives 50 × 0.9 = 45.
    put(row, u"MyNetValue"_s, num(row, u"MYPRICE"_s) * (Operand(1.0) - num(row, u"MYDISCPCNT"_s) / Hundred));
}

void projectExpense(FieldRow &row, const QLocale &)
{
    put(row, u"NetValue"_s, num(row, u"PexpAMMOUNT"_s) - num(row, u"PexpVAT"_s));
}

void expensesAnalysis(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, u"PexpDATE"_s, locale);
    put(row, u"MyNetValue"_s, num(row, u"PexpAMMOUNT"_s) - num(row, u"PexpVAT"_s));
}

void materialInvoice(FieldRow &row, const QLocale &)
{
    const Operand price = num(row, u"minvPRICE"_s);
    const Operand cost = num(row, u"minvCOST"_s);
    const Operand vat = num(row, u"minvVATp"_s);
    // For example, a price of 100, a 5% discount and 24% VAT give a final debit of 95, debit VAT
    // of 22.8 and a total debit of 117.8.
    const Operand finalDebit = price - price * num(row, u"minvDISCp"_s) / Hundred;
    const Operand debitVat = finalDebit * vat / Hundred;
    const Operand costVat = cost * vat / Hundred;
    put(row, u"FinalDebitValue"_s, finalDebit);
    put(row, u"MyVatValue"_s, debitVat);
    put(row, u"CostVatValue"_s, costVat);
    put(row, u"TotalCostValue"_s, costVat + cost);
    put(row, u"TotalDebitValue"_s, finalDebit + debitVat);
}

void materialInvoicesAnalysis(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, u"minvDATE"_s, locale);
    materialInvoice(row, locale);
}

void projectInvoice(FieldRow &row, const QLocale &locale)
{
    const Operand amount = num(row, u"PinvAMMOUNT"_s);
    const Operand vat = amount * num(row, u"PinvVATp"_s) / Hundred;
    const Operand tax = amount * num(row, u"PinvTAXp"_s) / Hundred;
    const Operand retention = amount * num(row, u"PinvREDUCp"_s) / Hundred;
    put(row, u"MyVatValue"_s, vat);
    put(row, u"MyTaxValue"_s, tax);
    put(row, u"MyRetValue"_s, retention);
    // The tax is added to what the customer pays; the retention is kept back.
    put(row, u"NetPay"_s, amount + vat + tax - retention);
    putDateLabels(row, u"PinvDATE"_s, locale);
}

void paymentsAnalysis(FieldRow &row, const QLocale &locale)
{
    // Payments are grouped by the due date of their cheque; cash has none.
    const QDate due = dateOf(row.value(u"payChkDATE"_s));
    // A missing, null or unparseable due date counts as cash, and the week number is 0 rather than
    // empty.
    if (!due.isValid()) {
        row.setValue(u"MyMonth"_s, CashLabel);
        row.setValue(u"MyYear"_s, CashLabel);
        row.setValue(u"MyWeekNumber"_s, 0);
        return;
    }
    row.setValue(u"MyMonth"_s, monthLabel(due, locale));
    row.setValue(u"MyYear"_s, yearLabel(due));
    row.setValue(u"MyWeekNumber"_s, weekNumber(due));
}

void labourAnalysis(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, u"DATADATE"_s, locale);
    // An empty part, such as an empty overtime cost, leaves the matching total empty.
    put(row, u"TotalStuffCost"_s, num(row, u"NormalCost"_s) + num(row, u"OverCost"_s));
    put(row, u"TotalStuffPay"_s, num(row, u"NormalPay"_s) + num(row, u"OverPay"_s));
}

void staffEmployment(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, u"wDATE"_s, locale);
    put(row, u"TotalStuffPay"_s, num(row, u"NormalPay"_s) + num(row, u"OverPay"_s));
}

void projectTotals(FieldRow &row, const QLocale &)
{
    // A project without materials, labour or expenses has no cost of that
    // kind: an empty cost counts as 0 here, unlike everywhere else.
    const Operand materials = num(row, u"MatCost"_s).orZero();
    const Operand staff = num(row, u"stuffCOST"_s).orZero();
    const Operand expenses = num(row, u"expCOST"_s).orZero();
    const Operand charge = num(row, u"prjCHARGE"_s);

    // Each part has passed through orZero, so the cost is never empty and the profit is empty only
    // when the charge is.
    const Operand cost = materials + staff + expenses;
    const Operand profit = charge - cost;
    put(row, u"ProjectCost"_s, cost);
    put(row, u"GrossProfit"_s, profit);

    // An empty charge is not 0: its percentages come out empty.
    const bool zeroCharge = !charge.isEmpty() && charge.value() == 0.0;
    // A zero charge gives 0% instead of a division by zero. An empty charge empties the profit and
    // all three percentages through Operand.
    put(row, u"GrossProfitPcnt"_s, zeroCharge ? Operand(0.0) : profit / charge * Hundred);
    put(row, u"MatChargePcnt"_s, zeroCharge ? Operand(0.0) : materials / charge * Hundred);
    put(row, u"stuffChargePcnt"_s, zeroCharge ? Operand(0.0) : staff / charge * Hundred);

    // The cost is never empty here, so value() is exact. A project with no costs at all gets 0%
    // shares.
    const bool zeroCost = cost.value() == 0.0;
    put(row, u"MatCostPcnt"_s, zeroCost ? Operand(0.0) : materials / cost * Hundred);
    put(row, u"stuffCostPcnt"_s, zeroCost ? Operand(0.0) : staff / cost * Hundred);
}

Handler forDataset(const QString &datasetName)
{
    // The table is built once, on the first call. Several datasets share a handler, for example
    // the payment and cheque queries.
    static const QHash<QString, Handler> handlers = {
        {"WcardDetail", workEntry},
        {"DebitDetail", workEntry},
        {"DelayWorks", workEntry},
        {"WcardMaterial", materialEntry},
        {"DebitMaterials", materialsCharge},
        {"ProjectExpens", projectExpense},
        {"qryProjectExpens", expensesAnalysis},
        {"MatInvoices", materialInvoice},
        {"qryMatInvoices", materialInvoicesAnalysis},
        {"ProjectINVOICES", projectInvoice},
        {"qryProjectPays", paymentsAnalysis},
        {"qryTotalCheques", paymentsAnalysis},
        {"qLaborData", labourAnalysis},
        {"rStuffPP", staffEmployment},
        {"ProjectTotal_", projectTotals},
    };
    // Unknown names give nullptr, so callers must check for it before calling the handler.
    return handlers.value(datasetName, nullptr);
}

} // namespace CalculatedFields
