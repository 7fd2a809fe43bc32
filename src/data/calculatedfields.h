#pragma once
// The calculated fields of the data module's datasets: amounts, discounts,
// taxes, margins and the month, week and year labels the pivot tables group
// by. Each handler reads the stored fields of one row and writes its results
// into the same row; nothing here touches the database, so the formulas are
// tested on plain rows.
//
// Shared rules: full double precision, nothing rounded; an empty operand makes
// the result empty (the project totals count an empty cost as 0); formulas run
// in the order listed and may use a result computed before them; a × b / 100 is
// evaluated as (a × b) / 100.

#include "data/fieldrow.h"

#include <QLocale>
#include <QString>

namespace CalculatedFields {

// The label of a cash payment, which has no cheque due date.
inline const QString CashLabel = QStringLiteral("00-Μετρητά");

using Handler = void (*)(FieldRow &row, const QLocale &locale);

void workEntry(FieldRow &row, const QLocale &locale);        // WcardDetail, DebitDetail, DelayWorks
void materialEntry(FieldRow &row, const QLocale &locale);    // WcardMaterial
void materialsCharge(FieldRow &row, const QLocale &locale);  // DebitMaterials
void projectExpense(FieldRow &row, const QLocale &locale);   // ProjectExpens
void expensesAnalysis(FieldRow &row, const QLocale &locale); // qryProjectExpens
void materialInvoice(FieldRow &row, const QLocale &locale);  // MatInvoices
void materialInvoicesAnalysis(FieldRow &row, const QLocale &locale); // qryMatInvoices
void projectInvoice(FieldRow &row, const QLocale &locale);   // ProjectINVOICES
void paymentsAnalysis(FieldRow &row, const QLocale &locale); // qryProjectPays
void labourAnalysis(FieldRow &row, const QLocale &locale);   // qLaborData
void staffEmployment(FieldRow &row, const QLocale &locale);  // rStuffPP
void projectTotals(FieldRow &row, const QLocale &locale);    // ProjectTotal_

// The handler of a dataset by its name, or nullptr when it has no
// calculated fields.
Handler forDataset(const QString &datasetName);

} // namespace CalculatedFields
