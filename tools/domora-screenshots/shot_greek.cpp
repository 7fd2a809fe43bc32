// The toolkit's own dialogs and menus in Greek: a question box, the export
// file dialog, a text field's pop-up menu and the pivot filter pop-up.

#include "tools/domora-screenshots/shots.h"

#include "framework/greekinterface.h"
#include "platform/dataset/datasetroles.h"
#include "platform/pivot/pivotfilterpopup.h"
#include "platform/pivot/pivotgrid.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <memory>

DOMORA_SHOT(greek_question)
{
    // Each shot installs the Greek interface itself before building its widget, rather than
    // relying on another shot having done so.
    GreekInterface::install(QCoreApplication::instance());
    // The three standard buttons take their labels from the toolkit's own texts, and it is these
    // labels that the picture shows in Greek.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Domora"),
                    QStringLiteral("Να αποθηκευτούν οι αλλαγές στην καρτέλα του έργου;"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.show();
    QApplication::processEvents();
    shot.save(&box, QStringLiteral("greek-question"));
}

DOMORA_SHOT(greek_export_dialog)
{
    GreekInterface::install(QCoreApplication::instance());
    QFileDialog dialog(nullptr, QStringLiteral("Εξαγωγή σε Excel"), shot.programFolder,
                       QStringLiteral("Βιβλίο Excel (*.xlsx);;Κείμενο (*.txt);;Ιστοσελίδα (*.html)"));
    // Uses Qt's own dialog, whose texts follow the installed interface and can be grabbed as a
    // widget, instead of the platform dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // In save mode this fills the file name field, so the picture shows a proposed name.
    dialog.selectFile(QStringLiteral("Πελάτες.xlsx"));
    dialog.resize(760, 460);
    dialog.show();
    QApplication::processEvents();
    shot.save(&dialog, QStringLiteral("greek-export-dialog"));
}

DOMORA_SHOT(greek_text_menu)
{
    GreekInterface::install(QCoreApplication::instance());
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(QStringLiteral("Ανακαίνιση κατοικίας Κηφισιά"));
    layout->addWidget(edit);
    layout->addStretch();
    edit->selectAll();
    // createStandardContextMenu hands a new, parentless menu to the caller. The unique_ptr deletes
    // it when the shot ends.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    window.resize(420, 260);
    window.show();
    // The menu is never shown, so it is sized here to get a proper grab.
    menu->adjustSize();
    QApplication::processEvents();

    // The menu is a window of its own: pictured over the field.
    QPixmap picture = window.grab();
    {
        QPainter painter(&picture);
        // The field's geometry is in the window's coordinates, so the menu lands 40 px right of
        // and 4 px below the field's bottom-left corner. For example, a corner at (9, 30) puts the
        // menu at (49, 34).
        painter.drawPixmap(edit->geometry().bottomLeft() + QPoint(40, 4), menu->grab());
    }
    // The composed pixmap is put on a label, so shot.save receives a widget like every other shot.
    QLabel label;
    label.setPixmap(picture);
    label.resize(picture.size());
    label.show();
    shot.save(&label, QStringLiteral("greek-text-menu"));
}

DOMORA_SHOT(greek_pivot_filter)
{
    GreekInterface::install(QCoreApplication::instance());
    QStandardItemModel model(0, 2);
    // Each column's header carries both a visible caption and the field name. The pivot calls
    // below use the field name to find the column.
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Λογαριασμός"), Qt::DisplayRole);
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("bankDESCR"), DatasetRole::FieldName);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Ποσό"), Qt::DisplayRole);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("payAMMOUNT"), DatasetRole::FieldName);
    const struct { const char *bank; double amount; } rows[] = {
        { "Εθνική", 2500 }, { "Πειραιώς", 3200 }, { "Ταμείο", 650 }, { "", 120 }, { "Alpha", 4100 },
    };
    for (const auto &row : rows) {
        auto *bank = new QStandardItem(QString::fromUtf8(row.bank));
        bank->setData(QString::fromUtf8(row.bank), DatasetRole::RawValue);
        // The row with an empty bank keeps an empty text, but its raw value becomes an invalid
        // QVariant instead of an empty string.
        if (!*row.bank)
            bank->setData(QVariant(), DatasetRole::RawValue);
        auto *amount = new QStandardItem(QString::number(row.amount));
        amount->setData(row.amount, DatasetRole::RawValue);
        model.appendRow({ bank, amount });
    }
    PivotGrid grid;
    grid.setModel(&model);
    grid.table()->placeFields(PivotArea::Row, { QStringLiteral("bankDESCR") });
    grid.table()->placeFields(PivotArea::Data, { QStringLiteral("payAMMOUNT") });
    // The pop-up is built for bankDESCR after both fields are placed. The bank field sits in the
    // row area and the amount in the data area.
    PivotFilterPopup popup(grid.table(), QStringLiteral("bankDESCR"));
    popup.resize(260, 320);
    popup.show();
    QApplication::processEvents();
    shot.save(&popup, QStringLiteral("greek-pivot-filter"));
}
