#pragma once
// The settings the data module works with, handed to it by the application
// (which reads them from the settings file at start and after the settings
// dialog). Defaults are those of a first run.

#include "data/settingkeys.h"

#include <QString>

struct DisplayFormatSettings {
    QString integer = QString::fromUtf8(SettingKeys::Format_Integer_Text.byDefault);
    QString floating = QString::fromUtf8(SettingKeys::Format_Float_Text.byDefault);
    QString percent = QString::fromUtf8(SettingKeys::Format_Percent_Text.byDefault);
    QString date = QString::fromUtf8(SettingKeys::Format_Date_Text.byDefault);
};

struct XdmSettings {
    // Section OnStart.
    bool showMessageAfterPost = SettingKeys::ShowMessageAfterPost_Checked.byDefault;
    DisplayFormatSettings formats;

    // Section DefaultValues: first values of new records.
    int defaultCustomerId = SettingKeys::Default_CustomerID_Text.byDefault;
    int defaultExpenseId = SettingKeys::Default_ExpensID_Text.byDefault;
    double defaultVat = SettingKeys::Default_VatValue_Value.byDefault;
    double defaultTax = SettingKeys::Default_ForosValue_Value.byDefault;
    double defaultRetention = SettingKeys::Default_RetainingValue_Value.byDefault;
};
