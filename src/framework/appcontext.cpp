#include "framework/appcontext.h"

#include "platform/ini/profilefile.h"

#include <QDir>

namespace {
std::optional<int> readOptionalInteger(const ProfileFile &file, const QString &section, const QString &key)
{
    // Two different defaults cannot both be returned by a valid file, so a value
    // that reads as either is genuinely in the file.
    const int a = file.readInteger(section, key, 0);
    const int b = file.readInteger(section, key, 1);
    if (a == b)
        return a;
    return std::nullopt;
}
} // namespace

AppSettings AppSettings::read(const ProfileFile &f, const QString &defaultDataSource)
{
    AppSettings s;
    const QString formState = QStringLiteral("FormState");
    s.Top = readOptionalInteger(f, formState, QStringLiteral("Top"));
    s.Left = readOptionalInteger(f, formState, QStringLiteral("Left"));
    s.Height = readOptionalInteger(f, formState, QStringLiteral("Height"));
    s.Width = readOptionalInteger(f, formState, QStringLiteral("Width"));

    const QString oledb = QStringLiteral("OLEDB");
    s.TimeOut_Text = f.readInteger(oledb, QStringLiteral("TimeOut_Text"), s.TimeOut_Text);
    s.KeepConnectionOpen_Checked = f.readBool(oledb, QStringLiteral("KeepConnectionOpen_Checked"), s.KeepConnectionOpen_Checked);
    s.AutoConnect_Checked = f.readBool(oledb, QStringLiteral("AutoConnect_Checked"), s.AutoConnect_Checked);
    s.Provider_Text = f.readString(oledb, QStringLiteral("Provider_Text"), s.Provider_Text);
    s.Password_Text = f.readString(oledb, QStringLiteral("Password_Text"), s.Password_Text);
    s.UserID_Text = f.readString(oledb, QStringLiteral("UserID_Text"), s.UserID_Text);
    s.DataSource_Text = f.readString(oledb, QStringLiteral("DataSource_Text"), defaultDataSource);
    if (s.DataSource_Text.isEmpty())
        s.DataSource_Text = defaultDataSource;

    const QString onStart = QStringLiteral("OnStart");
    s.ColorStyle = f.readString(onStart, QStringLiteral("ColorStyle"), s.ColorStyle);
    s.LoadStyle_Checked = f.readBool(onStart, QStringLiteral("LoadStyle_Checked"), s.LoadStyle_Checked);
    s.SetSkins_Checked = f.readBool(onStart, QStringLiteral("SetSkins_Checked"), s.SetSkins_Checked);
    s.SaveParamsOnExit_Checked = f.readBool(onStart, QStringLiteral("SaveParamsOnExit_Checked"), s.SaveParamsOnExit_Checked);
    s.ShowMessageAfterPost_Checked = f.readBool(onStart, QStringLiteral("ShowMessageAfterPost_Checked"), s.ShowMessageAfterPost_Checked);
    s.Format_Integer_Text = f.readString(onStart, QStringLiteral("Format_Integer_Text"), s.Format_Integer_Text);
    s.Format_Float_Text = f.readString(onStart, QStringLiteral("Format_Float_Text"), s.Format_Float_Text);
    s.Format_Percent_Text = f.readString(onStart, QStringLiteral("Format_Percent_Text"), s.Format_Percent_Text);
    s.Format_Date_Text = f.readString(onStart, QStringLiteral("Format_Date_Text"), s.Format_Date_Text);

    const QString dv = QStringLiteral("DefaultValues");
    s.Default_ExpensID_Text = f.readInteger(dv, QStringLiteral("Default_ExpensID_Text"), s.Default_ExpensID_Text);
    s.Default_CustomerID_Text = f.readInteger(dv, QStringLiteral("Default_CustomerID_Text"), s.Default_CustomerID_Text);
    s.Default_DebitToID_Text = f.readInteger(dv, QStringLiteral("Default_DebitToID_Text"), s.Default_DebitToID_Text);
    s.Default_VatValue_Value = f.readReal(dv, QStringLiteral("Default_VatValue_Value"), s.Default_VatValue_Value);
    s.Default_ForosValue_Value = f.readReal(dv, QStringLiteral("Default_ForosValue_Value"), s.Default_ForosValue_Value);
    s.Default_RetainingValue_Value = f.readReal(dv, QStringLiteral("Default_RetainingValue_Value"), s.Default_RetainingValue_Value);
    s.GetMaterialDetailsFromFile_Checked = f.readBool(dv, QStringLiteral("GetMaterialDetailsFromFile_Checked"), s.GetMaterialDetailsFromFile_Checked);
    s.GetMaterialFromFile_Checked = f.readBool(dv, QStringLiteral("GetMaterialFromFile_Checked"), s.GetMaterialFromFile_Checked);
    s.GetMaterialCostFromFile_Checked = f.readBool(dv, QStringLiteral("GetMaterialCostFromFile_Checked"), s.GetMaterialCostFromFile_Checked);
    s.GetMaterialRetailFromFile_Checked = f.readBool(dv, QStringLiteral("GetMaterialRetailFromFile_Checked"), s.GetMaterialRetailFromFile_Checked);
    s.Default_WorkStatus_Text = f.readInteger(dv, QStringLiteral("Default_WorkStatus_Text"), s.Default_WorkStatus_Text);
    s.Default_MesureID_Text = f.readInteger(dv, QStringLiteral("Default_MesureID_Text"), s.Default_MesureID_Text);
    s.Default_QuantityValue_Text = f.readInteger(dv, QStringLiteral("Default_QuantityValue_Text"), s.Default_QuantityValue_Text);
    s.Default_StuffID_Text = f.readInteger(dv, QStringLiteral("Default_StuffID_Text"), s.Default_StuffID_Text);

    const QString etc = QStringLiteral("Etc");
    s.IsSuperUser_Checked = f.readBool(etc, QStringLiteral("IsSuperUser_Checked"), s.IsSuperUser_Checked);
    s.CompanyID = f.readInteger(etc, QStringLiteral("CompanyID"), s.CompanyID);
    return s;
}

AppContext AppContext::forProgramFolder(const QString &programFolder, const QString &computerName,
                                        const QString &userName)
{
    AppContext c;
    c.ComputerName = computerName;
    c.UserName = userName;
    c.ProgramFolder = QDir::cleanPath(programFolder);
    const QString base = c.ProgramFolder + QLatin1Char('/');
    c.SettingsPath = base + QStringLiteral("Connect.ini");
    c.DefaultDataSource = base + QStringLiteral("Data/DomoraData.mdb");
    c.UserSettingsFolder = base + QStringLiteral("Set/") + computerName + QLatin1Char('_') + userName;
    c.DefaultSettingsFolder = base + QStringLiteral("Set/Default/");
    c.ReportFolder = base + QStringLiteral("Rpt/");
    c.HelpFolder = base + QStringLiteral("Help/");
    c.UserFilesFolder = base + QStringLiteral("Usr/");
    c.LogFolder = base + QStringLiteral("Log/");
    return c;
}
