// The totals window's cheques pivot over a sample of a firm's payments: two
// row levels (project, bank), the due month as columns, the field list open,
// and a filter pop-up.

#include "tools/domora-screenshots/shots.h"

#include "platform/dataset/datasetroles.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/engine/pivotvalue.h"
#include "platform/pivot/pivotfieldlist.h"
#include "platform/pivot/pivotfilterpopup.h"
#include "platform/pivot/pivotgrid.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>

namespace {

// Each payment becomes one row, and every field but the amount is text. Cash rows carry an empty
// issuer.
struct Payment { const char *project; const char *bank; const char *state; const char *month; const char *issuer; double amount; };

const Payment Payments[] = {
    { "Ανακαίνιση κατοικίας Κηφισιά", "Εθνική", "Σε χαρτοφυλάκιο", "(03) Μαρ", "Παπαδόπουλος Ν.", 2500 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Εθνική", "Εισπράχθηκε", "(04) Απρ", "Παπαδόπουλος Ν.", 1800 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Πειραιώς", "Σε χαρτοφυλάκιο", "(05) Μαΐ", "Παπαδοπούλου Ε.", 3200 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Ταμείο", "Εισπράχθηκε", "00-Μετρητά", "", 650 },
    { "Κατάστημα οδού Ερμού", "Alpha", "Σε χαρτοφυλάκιο", "(03) Μαρ", "Ερμής Α.Ε.", 4100 },
    { "Κατάστημα οδού Ερμού", "Alpha", "Μεταβιβάστηκε", "(04) Απρ", "Ερμής Α.Ε.", 2750.5 },
    { "Κατάστημα οδού Ερμού", "Eurobank", "Σε χαρτοφυλάκιο", "(06) Ιουν", "Ερμής Α.Ε.", 5000 },
    { "Γραφεία Λεωφ. Συγγρού", "Εθνική", "Εισπράχθηκε", "(05) Μαΐ", "Συγγρού Ο.Ε.", 1200 },
    { "Γραφεία Λεωφ. Συγγρού", "Πειραιώς", "Σε χαρτοφυλάκιο", "(06) Ιουν", "Συγγρού Ο.Ε.", 980 },
    { "Γραφεία Λεωφ. Συγγρού", "Ταμείο", "Εισπράχθηκε", "00-Μετρητά", "", 300 },
};

// The text comes from toString with no format, so 2750.5 shows as "2750.5". The raw value is kept
// beside it.
QStandardItem *cell(const QVariant &raw)
{
    auto *item = new QStandardItem(raw.toString());
    item->setData(raw, DatasetRole::RawValue);
    return item;
}

} // namespace

DOMORA_SHOT(pivot_cheques)
{
    PivotTexts::installGreek();
    const struct { const char *name; const char *caption; QString format; } fields[] = {
        { "prjDESCR1", "Εργο", QString() }, { "bankDESCR", "Λογαριασμός", QString() },
        { "chpDESCR", "Κατάσταση", QString() }, { "MyMonth", "Μήνας Λήξης", QString() },
        { "payChkFROM", "Εκδότης", QString() }, { "payAMMOUNT", "Ποσό", QStringLiteral("0,.00;(-0,.00);#,.##") },
    };
    // Each header gets a caption, a field name and a display format. The field names are what
    // placeFields below looks up.
    QStandardItemModel model(0, 6);
    for (int c = 0; c < 6; ++c) {
        model.setHeaderData(c, Qt::Horizontal, QString::fromUtf8(fields[c].caption), Qt::DisplayRole);
        model.setHeaderData(c, Qt::Horizontal, QString::fromUtf8(fields[c].name), DatasetRole::FieldName);
        model.setHeaderData(c, Qt::Horizontal, fields[c].format, DatasetRole::DisplayFormat);
    }
    for (const Payment &p : Payments)
        model.appendRow({ cell(QString::fromUtf8(p.project)), cell(QString::fromUtf8(p.bank)),
                          cell(QString::fromUtf8(p.state)), cell(QString::fromUtf8(p.month)),
                          cell(QString::fromUtf8(p.issuer)), cell(p.amount) });

    PivotGrid grid;
    grid.setName(QStringLiteral("TotalPivot_Checks"));
    grid.setModel(&model);
    PivotTable *t = grid.table();
    // Project and bank are the row levels, the month gives the columns, the amount is summed and
    // the issuer sits in the filter area. Per project the totals are 2500 + 1800 + 3200 + 650 =
    // 8150, 4100 + 2750.5 + 5000 = 11850.5, and 1200 + 980 + 300 = 2480.
    t->placeFields(PivotArea::Row, { QStringLiteral("prjDESCR1"), QStringLiteral("bankDESCR") });
    t->placeFields(PivotArea::Column, { QStringLiteral("MyMonth") });
    t->placeFields(PivotArea::Data, { QStringLiteral("payAMMOUNT") });
    t->placeFields(PivotArea::Filter, { QStringLiteral("payChkFROM") });
    grid.resize(980, 460);
    grid.show();
    // The first picture is taken before the field list is opened.
    shot.save(&grid, QStringLiteral("pivot-cheques"));

    // The field list is a window of its own: pictured over the grid's right side.
    grid.setFieldListVisible(true);
    // Runs the events so the field list is laid out before it is grabbed.
    QApplication::processEvents();
    QPixmap picture = grid.grab();
    {
        QPainter painter(&picture);
        const QPixmap list = grid.fieldList()->grab();
        const int titleHeight = 22;
        // The list's right edge sits 16 px in from the picture's right edge and its bottom 12 px
        // up from the bottom, with a 22 px title bar above it. A 980×460 picture with a 250×300
        // list puts the list at (714, 148) and the title at y = 126.
        const QPoint at(picture.width() - list.width() - 16, picture.height() - list.height() - 12);
        const QRect title(at.x(), at.y() - titleHeight, list.width(), titleHeight);
        // A dark frame one pixel wider than the title and list together is drawn first. The title
        // fill, its text 6 px in, and the list then go over it.
        painter.fillRect(title.united(QRect(at, list.size())).adjusted(-1, -1, 1, 1), Qt::darkGray);
        painter.fillRect(title, QColor(0x0a, 0x24, 0x6a));
        painter.setPen(Qt::white);
        painter.drawText(title.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, grid.fieldList()->windowTitle());
        painter.drawPixmap(at, list);
    }
    QLabel composed;
    composed.setPixmap(picture);
    composed.resize(picture.size());
    shot.save(&composed, QStringLiteral("pivot-field-list"));
    // The field list is hidden again before the filter pop-up opens.
    grid.setFieldListVisible(false);

    // The pop-up is opened at grid point (20, 60), mapped to the screen. The cash account's entry
    // is unchecked before the picture is saved.
    PivotFilterPopup *popup = grid.openFilterPopup(QStringLiteral("bankDESCR"), grid.mapToGlobal(QPoint(20, 60)));
    popup->setChecked(PivotValue::key(QStringLiteral("Ταμείο")), false);
    shot.save(popup, QStringLiteral("pivot-filter-popup"));
    popup->close();
}
