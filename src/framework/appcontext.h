#pragma once
// The values the main window holds for the whole run: the program's folders,
// the current company, the super-user flag, and one value per key of the
// settings file Connect.ini. Windows read them; only the main window, the
// super-user command and the company window change them.

#include <QString>

#include <optional>

class ProfileFile;

// The application title: the main window's caption and the caption of plain
// message boxes.
inline QString applicationTitle() { return QStringLiteral("Domora Διαχείριση έργων"); }

// One member per key of Connect.ini, named as the key, holding the key's
// default until the file is read.
struct AppSettings {
    // [OLEDB]
    QString Provider_Text = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    QString Password_Text;
    QString UserID_Text = QStringLiteral("Admin");
    QString DataSource_Text;                 // never empty once read: DefaultDataSource stands in
    int TimeOut_Text = 120;
    bool KeepConnectionOpen_Checked = false;
    bool AutoConnect_Checked = false;
    // [FormState]: missing keys keep the window's present value
    std::optional<int> Top, Left, Height, Width;
    // [OnStart]
    bool LoadStyle_Checked = true;
    QString ColorStyle = QStringLiteral("Blue");
    bool SetSkins_Checked = false;
    bool SaveParamsOnExit_Checked = true;
    bool ShowMessageAfterPost_Checked = true;
    QString Format_Integer_Text = QStringLiteral("0,.##;(-0,.##);#,.##");
    QString Format_Float_Text = QStringLiteral("0,.00;(-0,.00);#,.##");
    QString Format_Percent_Text = QStringLiteral("#,.##%");
    QString Format_Date_Text = QStringLiteral("dd/mm/yyyy");
    // [DefaultValues]
    int Default_ExpensID_Text = 1;
    int Default_CustomerID_Text = 1;
    int Default_DebitToID_Text = 1;
    double Default_VatValue_Value = 23;
    double Default_ForosValue_Value = 0;
    double Default_RetainingValue_Value = 0;
    bool GetMaterialDetailsFromFile_Checked = true;
    bool GetMaterialFromFile_Checked = true;
    bool GetMaterialCostFromFile_Checked = true;
    bool GetMaterialRetailFromFile_Checked = true;
    int Default_WorkStatus_Text = 1;
    int Default_MesureID_Text = 1;
    int Default_QuantityValue_Text = 1;
    int Default_StuffID_Text = 1;
    // [Etc]
    bool IsSuperUser_Checked = false;
    int CompanyID = 1;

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
