#pragma once
// The settings the data module works with, handed to it by the application
// (which reads them from the settings file at start and after the settings
// dialog). Defaults are those of a first run.

#include <QString>

struct DisplayFormatSettings {
    QString integer = QStringLiteral("0,.##;(-0,.##);#,.##"); // Format_Integer_Text
    QString floating = QStringLiteral("0,.00;(-0,.00);#,.##"); // Format_Float_Text
    QString percent = QStringLiteral("#,.##%");                // Format_Percent_Text
    QString date = QStringLiteral("dd/mm/yyyy");               // Format_Date_Text
};

struct XdmSettings {
    // Section OnStart.
    bool showMessageAfterPost = true; // ShowMessageAfterPost_Checked
    DisplayFormatSettings formats;

    // Section DefaultValues: first values of new records.
    int defaultCustomerId = 1;      // Default_CustomerID_Text
    int defaultExpenseId = 1;       // Default_ExpensID_Text
    double defaultVat = 23;         // Default_VatValue_Value
    double defaultTax = 0;          // Default_ForosValue_Value
    double defaultRetention = 0;    // Default_RetainingValue_Value
};
