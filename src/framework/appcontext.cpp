/*
 * Reads the application's settings from its profile file and derives the folders and files it uses
 * from the program folder. Window position and size are optional and stay empty when the file
 * lacks them. Every other setting goes through readSetting with its key from SettingKeys. An empty
 * data source falls back to the given default. forProgramFolder builds the context's paths by
 * appending fixed names to the cleaned program folder.
 */
#include "framework/appcontext.h"

#include "platform/ini/profilefile.h"

#include <QDir>

namespace {
// When readInteger falls back to its default, the reads give 0 and then 1, so they differ and the
// result is nullopt. A stored 250 gives 250 from both reads, so it is returned.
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
    // Position and size stay empty rather than zero when absent, so a missing entry can be told
    // apart from a real zero.
    s.Top = readOptionalInteger(f, formState, QStringLiteral("Top"));
    s.Left = readOptionalInteger(f, formState, QStringLiteral("Left"));
    s.Height = readOptionalInteger(f, formState, QStringLiteral("Height"));
    s.Width = readOptionalInteger(f, formState, QStringLiteral("Width"));

    namespace K = SettingKeys;
    s.TimeOut_Text = readSetting(f, K::TimeOut_Text);
    s.KeepConnectionOpen_Checked = readSetting(f, K::KeepConnectionOpen_Checked);
    s.AutoConnect_Checked = readSetting(f, K::AutoConnect_Checked);
    s.Provider_Text = readSetting(f, K::Provider_Text);
    s.Password_Text = readSetting(f, K::Password_Text);
    s.UserID_Text = readSetting(f, K::UserID_Text);
    s.DataSource_Text = readSetting(f, K::DataSource_Text);
    // An empty or missing data source means the database file inside the program folder.
    if (s.DataSource_Text.isEmpty())
        s.DataSource_Text = defaultDataSource;

    s.ColorStyle = readSetting(f, K::ColorStyle);
    s.LoadStyle_Checked = readSetting(f, K::LoadStyle_Checked);
    s.SetSkins_Checked = readSetting(f, K::SetSkins_Checked);
    s.SaveParamsOnExit_Checked = readSetting(f, K::SaveParamsOnExit_Checked);
    s.ShowMessageAfterPost_Checked = readSetting(f, K::ShowMessageAfterPost_Checked);
    s.Format_Integer_Text = readSetting(f, K::Format_Integer_Text);
    s.Format_Float_Text = readSetting(f, K::Format_Float_Text);
    s.Format_Percent_Text = readSetting(f, K::Format_Percent_Text);
    s.Format_Date_Text = readSetting(f, K::Format_Date_Text);

    s.Default_ExpensID_Text = readSetting(f, K::Default_ExpensID_Text);
    s.Default_CustomerID_Text = readSetting(f, K::Default_CustomerID_Text);
    s.Default_DebitToID_Text = readSetting(f, K::Default_DebitToID_Text);
    s.Default_VatValue_Value = readSetting(f, K::Default_VatValue_Value);
    s.Default_ForosValue_Value = readSetting(f, K::Default_ForosValue_Value);
    s.Default_RetainingValue_Value = readSetting(f, K::Default_RetainingValue_Value);
    s.GetMaterialDetailsFromFile_Checked = readSetting(f, K::GetMaterialDetailsFromFile_Checked);
    s.GetMaterialFromFile_Checked = readSetting(f, K::GetMaterialFromFile_Checked);
    s.GetMaterialCostFromFile_Checked = readSetting(f, K::GetMaterialCostFromFile_Checked);
    s.GetMaterialRetailFromFile_Checked = readSetting(f, K::GetMaterialRetailFromFile_Checked);
    s.Default_WorkStatus_Text = readSetting(f, K::Default_WorkStatus_Text);
    s.Default_MesureID_Text = readSetting(f, K::Default_MesureID_Text);
    s.Default_QuantityValue_Text = readSetting(f, K::Default_QuantityValue_Text);
    s.Default_StuffID_Text = readSetting(f, K::Default_StuffID_Text);

    s.IsSuperUser_Checked = readSetting(f, K::IsSuperUser_Checked);
    s.CompanyID = readSetting(f, K::CompanyID);
    return s;
}

AppContext AppContext::forProgramFolder(const QString &programFolder, const QString &computerName,
                                        const QString &userName)
{
    AppContext c;
    c.ComputerName = computerName;
    c.UserName = userName;
    // cleanPath drops a trailing slash and repeated separators, so base ends in exactly one slash;
    // for example, "C:/App/" becomes "C:/App" and the settings file becomes "C:/App/Connect.ini".
    c.ProgramFolder = QDir::cleanPath(programFolder);
    const QString base = c.ProgramFolder + QLatin1Char('/');
    c.SettingsPath = base + QStringLiteral("Connect.ini");
    c.DefaultDataSource = base + QStringLiteral("Data/DomoraData.mdb");
    // Each computer and user pair gets its own folder, named computer_user. Unlike the other
    // folders, this path ends without a slash.
    c.UserSettingsFolder = base + QStringLiteral("Set/") + computerName + QLatin1Char('_') + userName;
    c.DefaultSettingsFolder = base + QStringLiteral("Set/Default/");
    c.ReportFolder = base + QStringLiteral("Rpt/");
    c.HelpFolder = base + QStringLiteral("Help/");
    c.UserFilesFolder = base + QStringLiteral("Usr/");
    c.LogFolder = base + QStringLiteral("Log/");
    return c;
}
