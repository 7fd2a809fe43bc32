#include "data/calculatedfields.h"

#include "data/operand.h"
#include "platform/format/calendarlabels.h"

#include <QDateTime>
#include <QHash>

namespace CalculatedFields {

using CalendarLabels::monthLabel;
using CalendarLabels::weekNumber;
using CalendarLabels::yearLabel;

namespace {

// Dates reach the handlers as QDate, QDateTime or ISO text, depending on the
// engine and on whether a user typed them; the time of day never matters here.
QDate dateOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default: {
        const QString text = v.toString().trimmed();
        QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        return d;
    }
    }
}

Operand num(const FieldRow &row, const QString &field)
{
    return Operand::of(row.value(field));
}

void put(FieldRow &row, const QString &field, Operand v)
{
    row.setValue(field, v.toVariant());
}

const Operand Hundred(100.0);

// MyMonth and MyWeekNumber of a date field; both empty when the date is.
void putDateLabels(FieldRow &row, const QString &dateField, const QLocale &locale)
{
    const QDate d = dateOf(row.value(dateField));
    row.setValue(QStringLiteral("MyMonth"), d.isValid() ? QVariant(monthLabel(d, locale)) : QVariant());
    row.setValue(QStringLiteral("MyWeekNumber"), d.isValid() ? QVariant(weekNumber(d)) : QVariant());
}

} // namespace

void workEntry(FieldRow &row, const QLocale &)
{
    const Operand amount = num(row, "wPRICE") * num(row, "wPCS");
    const Operand discount = amount * num(row, "wDISCp") / Hundred;
    put(row, "MyAmount", amount);
    put(row, "MyDiscount", discount);
    put(row, "MyDebit", amount - discount);
}

void materialEntry(FieldRow &row, const QLocale &)
{
    const Operand pcs = num(row, "wmatPCS");
    const Operand sales = num(row, "wmatPRICE") * pcs;
    const Operand discount = sales * num(row, "wmatDISCp") / Hundred;
    put(row, "MyAmount", num(row, "wmatCOST") * pcs);
    put(row, "MySalesValue", sales);
    put(row, "MyDiscount", discount);
    put(row, "MyDebit", sales - discount);
}

void materialsCharge(FieldRow &row, const QLocale &)
{
    put(row, "MyNetValue", num(row, "MYPRICE") * (Operand(1.0) - num(row, "MYDISCPCNT") / Hundred));
}

void projectExpense(FieldRow &row, const QLocale &)
{
    put(row, "NetValue", num(row, "PexpAMMOUNT") - num(row, "PexpVAT"));
}

void expensesAnalysis(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, "PexpDATE", locale);
    put(row, "MyNetValue", num(row, "PexpAMMOUNT") - num(row, "PexpVAT"));
}

void materialInvoice(FieldRow &row, const QLocale &)
{
    const Operand price = num(row, "minvPRICE");
    const Operand cost = num(row, "minvCOST");
    const Operand vat = num(row, "minvVATp");
    const Operand finalDebit = price - price * num(row, "minvDISCp") / Hundred;
    const Operand debitVat = finalDebit * vat / Hundred;
    const Operand costVat = cost * vat / Hundred;
    put(row, "FinalDebitValue", finalDebit);
    put(row, "MyVatValue", debitVat);
    put(row, "CostVatValue", costVat);
    put(row, "TotalCostValue", costVat + cost);
    put(row, "TotalDebitValue", finalDebit + debitVat);
}

void materialInvoicesAnalysis(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, "minvDATE", locale);
    materialInvoice(row, locale);
}

void projectInvoice(FieldRow &row, const QLocale &locale)
{
    const Operand amount = num(row, "PinvAMMOUNT");
    const Operand vat = amount * num(row, "PinvVATp") / Hundred;
    const Operand tax = amount * num(row, "PinvTAXp") / Hundred;
    const Operand retention = amount * num(row, "PinvREDUCp") / Hundred;
    put(row, "MyVatValue", vat);
    put(row, "MyTaxValue", tax);
    put(row, "MyRetValue", retention);
    // The tax is added to what the customer pays; the retention is kept back.
    put(row, "NetPay", amount + vat + tax - retention);
    putDateLabels(row, "PinvDATE", locale);
}

void paymentsAnalysis(FieldRow &row, const QLocale &locale)
{
    // Payments are grouped by the due date of their cheque; cash has none.
    const QDate due = dateOf(row.value("payChkDATE"));
    if (!due.isValid()) {
        row.setValue("MyMonth", CashLabel);
        row.setValue("MyYear", CashLabel);
        row.setValue("MyWeekNumber", 0);
        return;
    }
    row.setValue("MyMonth", monthLabel(due, locale));
    row.setValue("MyYear", yearLabel(due));
    row.setValue("MyWeekNumber", weekNumber(due));
}

void labourAnalysis(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, "DATADATE", locale);
    put(row, "TotalStuffCost", num(row, "NormalCost") + num(row, "OverCost"));
    put(row, "TotalStuffPay", num(row, "NormalPay") + num(row, "OverPay"));
}

void staffEmployment(FieldRow &row, const QLocale &locale)
{
    putDateLabels(row, "wDATE", locale);
    put(row, "TotalStuffPay", num(row, "NormalPay") + num(row, "OverPay"));
}

void projectTotals(FieldRow &row, const QLocale &)
{
    // A project without materials, labour or expenses has no cost of that
    // kind: an empty cost counts as 0 here, unlike everywhere else.
    const Operand materials = num(row, "MatCost").orZero();
    const Operand staff = num(row, "stuffCOST").orZero();
    const Operand expenses = num(row, "expCOST").orZero();
    const Operand charge = num(row, "prjCHARGE");

    const Operand cost = materials + staff + expenses;
    const Operand profit = charge - cost;
    put(row, "ProjectCost", cost);
    put(row, "GrossProfit", profit);

    // An empty charge is not 0: its percentages come out empty.
    const bool zeroCharge = !charge.isEmpty() && charge.value() == 0.0;
    put(row, "GrossProfitPcnt", zeroCharge ? Operand(0.0) : profit / charge * Hundred);
    put(row, "MatChargePcnt", zeroCharge ? Operand(0.0) : materials / charge * Hundred);
    put(row, "stuffChargePcnt", zeroCharge ? Operand(0.0) : staff / charge * Hundred);

    const bool zeroCost = cost.value() == 0.0;
    put(row, "MatCostPcnt", zeroCost ? Operand(0.0) : materials / cost * Hundred);
    put(row, "stuffCostPcnt", zeroCost ? Operand(0.0) : staff / cost * Hundred);
}

Handler forDataset(const QString &datasetName)
{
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
        {"qLaborData", labourAnalysis},
        {"rStuffPP", staffEmployment},
        {"ProjectTotal_", projectTotals},
    };
    return handlers.value(datasetName, nullptr);
}

} // namespace CalculatedFields
