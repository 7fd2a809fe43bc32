/*
 * Builds a row of tool buttons from ButtonTable and routes every click through trigger(), which
 * acts on the attached RecordNavigation. updateState() recomputes each button's enabled state and
 * the position label. It runs after every action, on each changed() signal, and after
 * setNavigation() or setButtons(). Actions run inside run(), which turns a thrown std::exception
 * into an error message. The navigation is held by QPointer, so a destroyed navigation reads as
 * none.
 */
#include "platform/grid/recordnavigator.h"

#include "platform/grid/gridtexts.h"
#include "platform/grid/recordnavigation.h"
#include "platform/widgets/prompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>

#include <exception>

namespace {

struct ButtonInfo { RecordNavigator::Button button; const char *glyph; const char *hint; };

// Table order is the on-screen order of the buttons, and the position label is placed right after
// Last.
const ButtonInfo ButtonTable[] = {
    { RecordNavigator::First, "|◀", "Πρώτη εγγραφή" },
    { RecordNavigator::PriorPage, "◀◀", "Προηγούμενη σελίδα" },
    { RecordNavigator::Prior, "◀", "Προηγούμενη εγγραφή" },
    { RecordNavigator::Next, "▶", "Επόμενη εγγραφή" },
    { RecordNavigator::NextPage, "▶▶", "Επόμενη σελίδα" },
    { RecordNavigator::Last, "▶|", "Τελευταία εγγραφή" },
    { RecordNavigator::Insert, "+", "Νέα εγγραφή" },
    { RecordNavigator::Delete, "−", "Διαγραφή εγγραφής" },
    { RecordNavigator::Edit, "✎", "Διόρθωση εγγραφής" },
    { RecordNavigator::Post, "✓", "Καταχώριση" },
    { RecordNavigator::Cancel, "✗", "Ακύρωση αλλαγών" },
    { RecordNavigator::Refresh, "⟳", "Ανανέωση" },
    { RecordNavigator::SetBookmark, "★", "Σελιδοδείκτης" },
    { RecordNavigator::GotoBookmark, "☆", "Μετάβαση στον σελιδοδείκτη" },
    { RecordNavigator::Filter, "▼", "Φίλτρο" },
};

} // namespace

RecordNavigator::RecordNavigator(QWidget *parent) : QWidget(parent), m_position(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const ButtonInfo &info : ButtonTable) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(info.glyph));
        b->setToolTip(QString::fromUtf8(info.hint));
        b->setAutoRaise(true);
        const Button which = info.button;
        connect(b, &QToolButton::clicked, this, [this, which] { trigger(which); });
        // Keyed by Button value; updateState() dereferences the widget of each button other than
        // AllButtons, so each of those needs an entry here.
        m_buttonWidgets.insert(which, b);
        layout->addWidget(b);
        if (which == Last)
            layout->addWidget(m_position);
    }
    layout->addStretch(1);
    // With no navigation yet, every button starts disabled and the label empty.
    updateState();
}

void RecordNavigator::setNavigation(RecordNavigation *navigation)
{
    // Dropping every connection from the old navigation stops it from refreshing a navigator it no
    // longer drives.
    if (m_navigation)
        disconnect(m_navigation, nullptr, this, nullptr);
    m_navigation = navigation;
    // A bookmark belongs to the old records, so it is dropped.
    m_bookmark = 0;
    if (navigation) {
        // A hidden delete button forbids deleting on the new navigation. Deleting is never
        // re-allowed here, so a ban set elsewhere stays in force.
        if (!m_buttons.testFlag(Delete))
            navigation->setDeletingAllowed(false);
        connect(navigation, &RecordNavigation::changed, this, &RecordNavigator::updateState);
    }
    updateState();
}

void RecordNavigator::setButtons(Buttons buttons)
{
    const bool deleteShownBefore = m_buttons.testFlag(Delete);
    m_buttons = buttons;
    // Only a change of the Delete flag touches the permission, so a call that keeps Delete shown
    // leaves a ban set elsewhere untouched.
    if (m_navigation && deleteShownBefore != buttons.testFlag(Delete))
        m_navigation->setDeletingAllowed(buttons.testFlag(Delete));
    for (auto it = m_buttonWidgets.cbegin(); it != m_buttonWidgets.cend(); ++it)
        it.value()->setVisible(buttons.testFlag(Button(it.key())));
    updateState();
}

QString RecordNavigator::positionText() const
{
    if (!m_navigation || m_navigation->recordCount() == 0)
        return QString();
    const QLocale locale;
    // currentRecord() counts from 0, hence the +1: the third of 40 records shows "3 / 40" in the
    // locale's digits, and no current record shows "0 / 40".
    return QStringLiteral("%1 / %2").arg(locale.toString(m_navigation->currentRecord() + 1),
                                         locale.toString(m_navigation->recordCount()));
}

void RecordNavigator::updateState()
{
    RecordNavigation *n = m_navigation;
    const int count = n ? n->recordCount() : 0;
    const int current = n ? n->currentRecord() : -1;
    const bool editing = n && n->isEditing();
    const bool modify = n && n->canModify();
    // Moves are off while a record is being edited. With 5 records, current 0 enables only the
    // forward buttons and current 4 only the back ones.
    const bool back = count > 0 && current > 0 && !editing;
    const bool forward = count > 0 && current < count - 1 && !editing;
    auto enable = [this](Button b, bool on) { m_buttonWidgets.value(b)->setEnabled(on); };
    enable(First, back);
    enable(PriorPage, back);
    enable(Prior, back);
    enable(Next, forward);
    enable(NextPage, forward);
    enable(Last, forward);
    enable(Insert, modify && !editing);
    // canDelete() joins the window's permission with canModify().
    enable(Delete, n && n->canDelete() && current >= 0 && !editing);
    enable(Edit, modify && current >= 0 && !editing);
    enable(Post, editing);
    enable(Cancel, editing);
    enable(Refresh, n && !editing);
    enable(SetBookmark, current >= 0);
    // A bookmark of 0 means none is kept.
    enable(GotoBookmark, m_bookmark != 0 && !editing);
    enable(Filter, n != nullptr);
    m_position->setText(positionText());
}

void RecordNavigator::run(const std::function<void()> &action)
{
    // The dataset's errors reach the user here, with their own message.
    try {
        action();
    } catch (const std::exception &e) {
        Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"),
                                    QString::fromUtf8(e.what()));
    }
    // The buttons are refreshed whether or not the action threw.
    updateState();
}

void RecordNavigator::trigger(Button which)
{
    RecordNavigation *n = m_navigation;
    // Checking the enabled state makes trigger() follow the same rules as a click, so a call from
    // code cannot, for instance, move while editing.
    if (!n || !m_buttonWidgets.value(which)->isEnabled())
        return;
    const int count = n->recordCount();
    const int current = n->currentRecord();
    switch (which) {
    case First: run([n] { n->moveTo(0); }); break;
    // Page moves clamp to the ends. With page size 10, PriorPage from record 3 goes to 0, and
    // NextPage from 35 of 40 goes to 39.
    case PriorPage: run([=, this] { n->moveTo(std::max(0, current - m_pageSize)); }); break;
    case Prior: run([=] { n->moveTo(std::max(0, current - 1)); }); break;
    case Next: run([=] { n->moveTo(std::min(count - 1, current + 1)); }); break;
    case NextPage: run([=, this] { n->moveTo(std::min(count - 1, current + m_pageSize)); }); break;
    case Last: run([=] { n->moveTo(count - 1); }); break;
    case Insert: run([n] { n->insert(); }); break;
    case Delete:
        // With confirmation on, any answer but Yes drops the delete, and No is the default button.
        if (m_confirmDelete
            && Prompter::current().message(this, Prompter::Icon::Question, QStringLiteral("Επιβεβαίωση"),
                                           GridTexts::text(GridTexts::NavigatorDeleteRecordQuestion),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes)
            return;
        run([n] { n->remove(); });
        break;
    case Edit: run([n] { n->edit(); }); break;
    case Post: run([n] { n->post(); }); break;
    case Cancel: run([n] { n->cancel(); }); break;
    case Refresh: run([n] { n->refresh(); }); break;
    // Setting a bookmark changes nothing in the navigation, so no changed() arrives; updateState()
    // is called directly to enable GotoBookmark.
    case SetBookmark: m_bookmark = n->bookmark(); updateState(); break;
    case GotoBookmark: run([this, n] { n->gotoBookmark(m_bookmark); }); break;
    case Filter: Q_EMIT filterRequested(); break;
    // AllButtons has no widget and no action.
    case AllButtons: break;
    }
}
