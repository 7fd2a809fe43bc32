#pragma once
// The values the main window holds for the whole run: the program's folders,
// the current company, the super-user flag, and one value per key of the
// settings file Connect.ini. Windows read them; only the main window, the
// super-user command and the company window change them.

#include "data/settingkeys.h"

#include <QString>

#include <optional>

// The application title: the main window's caption and the caption of plain
// message boxes.
inline QString applicationTitle() { return QStringLiteral("Domora Διαχείριση έργων"); }

// One member per key of Connect.ini, named as the key, holding the key's
// default (from the table of keys) until the file is read.
struct AppSettings {
    // [OLEDB]
    QString Provider_Text = QString::fromUtf8(SettingKeys::Provider_Text.byDefault);
    QString Password_Text;
    QString UserID_Text = QString::fromUtf8(SettingKeys::UserID_Text.byDefault);
    QString DataSource_Text;                 // never empty once read: DefaultDataSource stands in
    int TimeOut_Text = SettingKeys::TimeOut_Text.byDefault;
    bool KeepConnectionOpen_Checked = SettingKeys::KeepConnectionOpen_Checked.byDefault;
    bool AutoConnect_Checked = SettingKeys::AutoConnect_Checked.byDefault;
    // [FormState]: missing keys keep the window's present value
    std::optional<int> Top, Left, Height, Width;
    // [OnStart]
    bool LoadStyle_Checked = SettingKeys::LoadStyle_Checked.byDefault;
    QString ColorStyle = QString::fromUtf8(SettingKeys::ColorStyle.byDefault);
    bool SetSkins_Checked = SettingKeys::SetSkins_Checked.byDefault;
    bool SaveParamsOnExit_Checked = SettingKeys::SaveParamsOnExit_Checked.byDefault;
    bool ShowMessageAfterPost_Checked = SettingKeys::ShowMessageAfterPost_Checked.byDefault;
    QString Format_Integer_Text = QString::fromUtf8(SettingKeys::Format_Integer_Text.byDefault);
    QString Format_Float_Text = QString::fromUtf8(SettingKeys::Format_Float_Text.byDefault);
    QString Format_Percent_Text = QString::fromUtf8(SettingKeys::Format_Percent_Text.byDefault);
    QString Format_Date_Text = QString::fromUtf8(SettingKeys::Format_Date_Text.byDefault);
    // [DefaultValues]
    int Default_ExpensID_Text = SettingKeys::Default_ExpensID_Text.byDefault;
    int Default_CustomerID_Text = SettingKeys::Default_CustomerID_Text.byDefault;
    int Default_DebitToID_Text = SettingKeys::Default_DebitToID_Text.byDefault;
    double Default_VatValue_Value = SettingKeys::Default_VatValue_Value.byDefault;
    double Default_ForosValue_Value = SettingKeys::Default_ForosValue_Value.byDefault;
    double Default_RetainingValue_Value = SettingKeys::Default_RetainingValue_Value.byDefault;
    bool GetMaterialDetailsFromFile_Checked = SettingKeys::GetMaterialDetailsFromFile_Checked.byDefault;
    bool GetMaterialFromFile_Checked = SettingKeys::GetMaterialFromFile_Checked.byDefault;
    bool GetMaterialCostFromFile_Checked = SettingKeys::GetMaterialCostFromFile_Checked.byDefault;
    bool GetMaterialRetailFromFile_Checked = SettingKeys::GetMaterialRetailFromFile_Checked.byDefault;
    int Default_WorkStatus_Text = SettingKeys::Default_WorkStatus_Text.byDefault;
    int Default_MesureID_Text = SettingKeys::Default_MesureID_Text.byDefault;
    int Default_QuantityValue_Text = SettingKeys::Default_QuantityValue_Text.byDefault;
    int Default_StuffID_Text = SettingKeys::Default_StuffID_Text.byDefault;
    // [Etc]
    bool IsSuperUser_Checked = SettingKeys::IsSuperUser_Checked.byDefault;
    int CompanyID = SettingKeys::CompanyID.byDefault;

    // Reads every key the program uses from the file; a missing or unreadable
    // value keeps its default. An empty DataSource_Text becomes defaultDataSource.
    static AppSettings read(const ProfileFile &file, const QString &defaultDataSource);
};

struct AppContext {
    QString ComputerName;
    QString UserName;
    QString ProgramFolder;          // no trailing separator
    QString SettingsPath;           // ProgramFolder/Connect.ini
    QString DefaultDataSource;      // ProgramFolder/Data/DomoraData.mdb
    QString UserSettingsFolder;     // ProgramFolder/Set/<computer>_<user>, no trailing separator
    QString DefaultSettingsFolder;  // ProgramFolder/Set/Default/
    QString ReportFolder;           // ProgramFolder/Rpt/
    QString HelpFolder;             // ProgramFolder/Help/
    QString UserFilesFolder;        // ProgramFolder/Usr/
    QString LogFolder;              // ProgramFolder/Log/
    QString MonthLabelFormat = QStringLiteral("(mm) mmm");
    QString CompanyDescription;
    bool IsSuperUser = false;
    AppSettings settings;

    // The folders of a program folder for one computer and user.
    static AppContext forProgramFolder(const QString &programFolder, const QString &computerName,
                                       const QString &userName);
};
