#pragma once
// The texts the grid, the record navigator and the date field show, looked up
// by identifier every time they are shown, so that texts replaced while the
// program runs show the next time a menu is built or an area drawn. Until
// replaced, each identifier gives its standard (English) text.

#include <QList>
#include <QPair>
#include <QString>

namespace GridTexts {

// The identifiers (one per text).
inline constexpr const char *AlignCenter = "cxSGridAlignCenter";
inline constexpr const char *AlignLeft = "cxSGridAlignLeft";
inline constexpr const char *AlignmentSubMenu = "cxSGridAlignmentSubMenu";
inline constexpr const char *AlignRight = "cxSGridAlignRight";
inline constexpr const char *BestFit = "cxSGridBestFit";
inline constexpr const char *BestFitAllColumns = "cxSGridBestFitAllColumns";
inline constexpr const char *ClearSorting = "cxSGridClearSorting";
inline constexpr const char *FieldChooser = "cxSGridFieldChooser";
inline constexpr const char *GroupByBox = "cxSGridGroupByBox";
inline constexpr const char *GroupByThisField = "cxSGridGroupByThisField";
inline constexpr const char *RemoveColumn = "cxSGridRemoveColumn";
inline constexpr const char *SortColumnAsc = "cxSGridSortColumnAsc";
inline constexpr const char *SortColumnDesc = "cxSGridSortColumnDesc";
inline constexpr const char *ShowFooter = "cxSGridShowFooter";
inline constexpr const char *ShowGroupFooter = "cxSGridShowGroupFooter";
inline constexpr const char *AvgMenuItem = "cxSGridAvgMenuItem";
inline constexpr const char *CountMenuItem = "cxSGridCountMenuItem";
inline constexpr const char *MaxMenuItem = "cxSGridMaxMenuItem";
inline constexpr const char *MinMenuItem = "cxSGridMinMenuItem";
inline constexpr const char *NoneMenuItem = "cxSGridNoneMenuItem";
inline constexpr const char *SumMenuItem = "cxSGridSumMenuItem";
inline constexpr const char *NewItemRowInfoText = "scxGridNewItemRowInfoText";
inline constexpr const char *NoDataInfoText = "scxGridNoDataInfoText";
inline constexpr const char *GroupByBoxCaption = "scxGridGroupByBoxCaption";
inline constexpr const char *DeletingFocusedConfirmationText = "scxGridDeletingFocusedConfirmationText";
inline constexpr const char *NavigatorDeleteRecordQuestion = "cxNavigator_DeleteRecordQuestion";
inline constexpr const char *DatePopupClear = "cxSDatePopupClear";
inline constexpr const char *DatePopupNow = "cxSDatePopupNow";
inline constexpr const char *DatePopupOK = "cxSDatePopupOK";
inline constexpr const char *DatePopupToday = "cxSDatePopupToday";
inline constexpr const char *DateError = "cxSDateError";

// The text shown for an identifier: the one set, else the standard text, else
// the identifier itself.
QString text(const char *id);
QString text(const QString &id);

// Sets the text of an identifier (any identifier; setting it again replaces it).
void set(const QString &id, const QString &text);

// The standard texts, in the order above.
QList<QPair<QString, QString>> standardTexts();
// The Greek texts the program sets for the grid, navigator and date field.
QList<QPair<QString, QString>> greekTexts();
// Sets every Greek text, in order.
void installGreek();

} // namespace GridTexts
