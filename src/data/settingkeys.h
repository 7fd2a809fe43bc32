#pragma once
// Every key of the settings file Connect.ini, once: its section, its name, the
// value the program uses while the key is missing, and for the keys the
// settings dialog shows, the field's caption and what the field shows while
// the key is missing. For a few keys the dialog proposes another value than
// the program's default (auto-connect, the save notice, the saved look, the
// tax and retention rates); the program keeps its own default until the
// dialog saves.
//
// The program's settings (AppContext), the data module's settings
// (XdmSettings), the first-run file and the settings dialog all take their
// keys and defaults from here.

#include "platform/ini/profilefile.h"

#include <QString>

template <typename T>
struct SettingKey {
    const char *section;
    const char *name;
    T byDefault;
    const char *label = nullptr; // the dialog's caption (UTF-8); none for keys it does not show
    T inDialog = byDefault;

    QString sectionName() const { return QString::fromLatin1(section); }
    QString key() const { return QString::fromLatin1(name); }
    // The dialog's field: the key without its "_Checked", "_Text" or "_Value".
    QString field() const { return key().section(QLatin1Char('_'), 0, -2); }
    QString caption() const { return QString::fromUtf8(label); }
};

using TextKey = SettingKey<const char *>;
using BoolKey = SettingKey<bool>;
using IntKey = SettingKey<int>;
using RealKey = SettingKey<double>;

namespace SettingKeys {

// [OLEDB]
inline constexpr TextKey Provider_Text{"OLEDB", "Provider_Text", "Microsoft.Jet.OLEDB.4.0", "Provider"};
inline constexpr TextKey Password_Text{"OLEDB", "Password_Text", "", "Password"};
inline constexpr TextKey UserID_Text{"OLEDB", "UserID_Text", "Admin", "User ID"};
inline constexpr TextKey DataSource_Text{"OLEDB", "DataSource_Text", "", "Data Source"}; // empty: the default file
inline constexpr IntKey TimeOut_Text{"OLEDB", "TimeOut_Text", 120, "TimeOut"};
inline constexpr BoolKey KeepConnectionOpen_Checked{"OLEDB", "KeepConnectionOpen_Checked", false,
                                                    "Keep Connection Open"};
inline constexpr BoolKey AutoConnect_Checked{"OLEDB", "AutoConnect_Checked", false,
                                             "Αυτόματη σύνδεση κατά την έναρξη.", true};

// [OnStart]
inline constexpr BoolKey LoadStyle_Checked{"OnStart", "LoadStyle_Checked", true,
                                           "Εφαρμογή της τελευταίας εμφάνισης", false};
inline constexpr TextKey ColorStyle{"OnStart", "ColorStyle", "Blue"};
inline constexpr BoolKey SetSkins_Checked{"OnStart", "SetSkins_Checked", false, "Ενεργοποίηση των Skins"};
inline constexpr BoolKey SaveParamsOnExit_Checked{"OnStart", "SaveParamsOnExit_Checked", true,
                                                  "Αποθήκευση επιλογών κατά την έξοδο"};
inline constexpr BoolKey ShowMessageAfterPost_Checked{"OnStart", "ShowMessageAfterPost_Checked", true,
                                                      "Εμφάνιση μυνήματος μετά την καταχώριση", false};
inline constexpr TextKey Format_Integer_Text{"OnStart", "Format_Integer_Text", "0,.##;(-0,.##);#,.##",
                                             "Εμφάνιση ακέραιων αρ."};
inline constexpr TextKey Format_Float_Text{"OnStart", "Format_Float_Text", "0,.00;(-0,.00);#,.##",
                                           "Εμφάνιση πραγματικών αρ."};
inline constexpr TextKey Format_Percent_Text{"OnStart", "Format_Percent_Text", "#,.##%", "Εμφάνιση Ποσοστών"};
inline constexpr TextKey Format_Date_Text{"OnStart", "Format_Date_Text", "dd/mm/yyyy", "Εμφάνιση Ημερομηνιών"};

// [DefaultValues]
inline constexpr IntKey Default_ExpensID_Text{"DefaultValues", "Default_ExpensID_Text", 1,
                                              "Προτεινόμενο ID εξόδου για κάθε νέα εισαγωγή"};
inline constexpr IntKey Default_CustomerID_Text{"DefaultValues", "Default_CustomerID_Text", 1,
                                                "Προτεινόμενο ID Πελάτη για κάθε νέο έργο"};
inline constexpr IntKey Default_DebitToID_Text{"DefaultValues", "Default_DebitToID_Text", 1,
                                               "Προτεινόμενο ID για την χρέωση σε:"};
inline constexpr RealKey Default_VatValue_Value{"DefaultValues", "Default_VatValue_Value", 23,
                                                "Ποσοστό ΦΠΑ που χρησιμοποιώ συνήθως"};
inline constexpr RealKey Default_ForosValue_Value{"DefaultValues", "Default_ForosValue_Value", 0,
                                                  "Ποσοστό Φόρου στα τιμολόγια έργων", 2.80};
inline constexpr RealKey Default_RetainingValue_Value{"DefaultValues", "Default_RetainingValue_Value", 0,
                                                      "% Παρακράτησης στα τιμολόγια έργων", 1.50};
inline constexpr BoolKey GetMaterialDetailsFromFile_Checked{"DefaultValues", "GetMaterialDetailsFromFile_Checked",
                                                            true, "Να ισχύουν τα παρακάτω ?"};
// The "H" that opens the caption is a Latin capital.
inline constexpr BoolKey GetMaterialFromFile_Checked{"DefaultValues", "GetMaterialFromFile_Checked", true,
                                                     "H έρχεται πάντα η περιγραφή του υλικού ?"};
inline constexpr BoolKey GetMaterialCostFromFile_Checked{"DefaultValues", "GetMaterialCostFromFile_Checked", true,
                                                         "Να έρχεται πάντα η τιμή κόστους απο το αρχείο ?"};
inline constexpr BoolKey GetMaterialRetailFromFile_Checked{"DefaultValues", "GetMaterialRetailFromFile_Checked", true,
                                                           "Να έρχεται πάντα η τιμή πώλησης απο το αρχείο ?"};
inline constexpr IntKey Default_WorkStatus_Text{"DefaultValues", "Default_WorkStatus_Text", 1,
                                                "Το ID της κατάστασης για τις εργασίες :"};
inline constexpr IntKey Default_MesureID_Text{"DefaultValues", "Default_MesureID_Text", 1,
                                              "Προτεινόμενο ID της μονάδας μέτρησης"};
inline constexpr IntKey Default_QuantityValue_Text{"DefaultValues", "Default_QuantityValue_Text", 1,
                                                   "Προτεινόμενη Ποσότητα κίνησης :"};
inline constexpr IntKey Default_StuffID_Text{"DefaultValues", "Default_StuffID_Text", 1, "Προτεινόμενο ID τεχνικού"};

// [Etc]. The dialog writes the super-user switch into [DefaultValues] as well;
// the program reads only this one.
inline constexpr BoolKey IsSuperUser_Checked{"Etc", "IsSuperUser_Checked", false, "Administrator User ?"};
inline constexpr IntKey CompanyID{"Etc", "CompanyID", 1};

} // namespace SettingKeys

// A key's value in the file, or its default while it is missing or unreadable.
inline QString readSetting(const ProfileFile &file, const TextKey &k)
{
    return file.readString(k.sectionName(), k.key(), QString::fromUtf8(k.byDefault));
}
inline bool readSetting(const ProfileFile &file, const BoolKey &k)
{
    return file.readBool(k.sectionName(), k.key(), k.byDefault);
}
inline int readSetting(const ProfileFile &file, const IntKey &k)
{
    return file.readInteger(k.sectionName(), k.key(), k.byDefault);
}
inline double readSetting(const ProfileFile &file, const RealKey &k)
{
    return file.readReal(k.sectionName(), k.key(), k.byDefault);
}
