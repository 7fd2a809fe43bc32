#pragma once
// First values of new records, and the staff rates derived before a staff
// record is posted. Generated codes and placeholder names make a new record
// recognisable; amounts and percentages start from the settings; references
// start at row 1 of their lookup tables.
//
// The handlers change only the new record. What they need from outside (the
// clock, the settings, the year counters, the materials group the user has
// selected) comes in through DefaultsContext, so they run on plain rows in
// tests as on the datasets in the program.

#include "data/fieldrow.h"
#include "data/xdmsettings.h"

#include <QLocale>

#include <functional>

class Clock;

namespace RecordDefaults {

enum class YearCounter { Projects = 1, Customers = 2 };

struct DefaultsContext {
    const Clock *clock = nullptr;
    XdmSettings settings;
    QLocale locale;
    // The next number of this year's counter, stored at once.
    std::function<int(YearCounter)> nextYearCounter;
    // The group of the materials group list's current row; an invalid
    // QVariant when that list has no current row.
    std::function<QVariant()> currentMaterialGroup;
};

// A counter written in decimal, at least three digits: 7 → "007", 1000 → "1000".
QString counterText(int value);

using Handler = void (*)(FieldRow &row, const DefaultsContext &context);

void project(FieldRow &row, const DefaultsContext &context);          // DProjects
void customer(FieldRow &row, const DefaultsContext &context);         // DClients
void supplier(FieldRow &row, const DefaultsContext &context);         // DSuppliers
void staff(FieldRow &row, const DefaultsContext &context);            // DStuff
void material(FieldRow &row, const DefaultsContext &context);         // DMaterials
void projectExpense(FieldRow &row, const DefaultsContext &context);   // ProjectExpens
void materialInvoice(FieldRow &row, const DefaultsContext &context);  // MatInvoices
void customerPayment(FieldRow &row, const DefaultsContext &context);  // ProjectPays
void customerInvoice(FieldRow &row, const DefaultsContext &context);  // ProjectINVOICES

// The new-record handler of a dataset, or nullptr when its windows fill new
// records themselves.
Handler forDataset(const QString &datasetName);

// Before a staff record is posted: with a positive number of hours a day, the
// hourly cost and pay follow from the day cost and the daily pay, at full
// precision (an empty day amount gives an empty hourly one). Without hours a
// day, both keep what they hold.
void deriveStaffRates(FieldRow &row);

} // namespace RecordDefaults
