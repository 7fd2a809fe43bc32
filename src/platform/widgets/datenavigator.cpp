/*
 * Draws a month as six rows of days after a week-number column and turns mouse, keyboard and
 * programmatic gestures into a run of days m_first..m_last. Each gesture saves the run in
 * m_gestureFirst/m_gestureLast and changes it through select(), which widens it to whole weeks
 * when asked and caps it with cappedTarget(). It ends in finishGesture(), which emits rangeChosen
 * with a flag telling whether the run differs from the saved one. m_anchor is the fixed end that
 * shift and drags extend from, m_focus the day that arrow keys move from, and m_month the page
 * shown, which changes apart from the run.
 */
#include "platform/widgets/datenavigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int CellWidth = 30;
constexpr int CellHeight = 21;
constexpr int HeaderHeight = 28;
constexpr int Rows = 6;
constexpr int Columns = 8;   // the week number, then Monday to Sunday
const QColor HolidayText(0xC0, 0x10, 0x10);
const QColor SelectedBack(0x33, 0x66, 0xCC);
const QColor WeekBack(0xEE, 0xEE, 0xEE);
} // namespace

DateNavigator::DateNavigator(QWidget *parent)
    : QWidget(parent), m_prior(new QToolButton(this)), m_next(new QToolButton(this)), m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("DateNav"));
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    m_prior->setArrowType(Qt::LeftArrow);
    m_next->setArrowType(Qt::RightArrow);
    m_prior->setAutoRaise(true);
    m_next->setAutoRaise(true);
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // The arrow buttons turn the page only; the chosen run stays as it was.
    connect(m_prior, &QToolButton::clicked, this, [this] {
        const QDate d = m_month.addMonths(-1);
        showMonth(d.year(), d.month());
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        const QDate d = m_month.addMonths(1);
        showMonth(d.year(), d.month());
    });
    const QDate today = QDate::currentDate();
    m_focus = m_anchor = today;
    // setSelection emits nothing, so building the widget sends no rangeChosen.
    setSelection(today, today);
}

QSize DateNavigator::sizeHint() const
{
    // The grid plus a 2 pixel margin on each side, 8 × 30 + 4 = 244 wide and 28 + 7 × 21 + 4 = 179
    // high; the extra row holds the day names.
    return {Columns * CellWidth + 4, HeaderHeight + (Rows + 1) * CellHeight + 4};
}

void DateNavigator::setSelection(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid())
        return;
    // Reversed arguments are put in order, but the anchor, the focus and the page shown follow
    // first as it was given.
    m_first = std::min(first, last);
    m_last = std::max(first, last);
    m_focus = m_anchor = first;
    showMonth(m_focus.year(), m_focus.month());
}

void DateNavigator::showMonth(int year, int month)
{
    m_month = QDate(year, month, 1);
    updateTitle();
    update();
}

void DateNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The title bar spans the grid of days, whatever room the widget has.
    const int w = Columns * CellWidth + 4;
    m_prior->setGeometry(2, 2, 24, HeaderHeight - 4);
    m_next->setGeometry(w - 26, 2, 24, HeaderHeight - 4);
    m_title->setGeometry(28, 0, w - 56, HeaderHeight);
}

void DateNavigator::updateTitle()
{
    const QLocale locale;
    // The month name comes from the default locale, in its standalone form.
    m_title->setText(locale.standaloneMonthName(m_month.month()) + QLatin1Char(' ')
                     + QString::number(m_month.year()));
}

void DateNavigator::setRangeCap(int maxDays, int maxWeeks)
{
    m_maxDays = std::max(0, maxDays);
    m_maxWeeks = std::max(0, maxWeeks);
}

QDate DateNavigator::cappedTarget(const QDate &anchor, const QDate &target) const
{
    // limit counts the days after the anchor, so the run holds limit + 1 days. With maxDays 7,
    // anchor the 1st and target the 10th, the span 9 exceeds the limit 6 and the target becomes
    // the 7th. A Monday-to-Sunday run uses the week cap: maxWeeks 2 gives limit 13, so Monday the
    // 1st reaches Sunday the 14th. Backwards, the limit is subtracted.
    const qint64 span = anchor.daysTo(target);
    const int direction = span < 0 ? -1 : 1;
    const QDate first = std::min(anchor, target), last = std::max(anchor, target);
    const bool wholeWeeks = first.dayOfWeek() == Qt::Monday && last.dayOfWeek() == Qt::Sunday;
    qint64 limit = -1;   // the longest distance allowed, in days; -1 = any
    if (wholeWeeks && m_maxWeeks > 0)
        limit = qint64(m_maxWeeks) * 7 - 1;
    else if (m_maxDays > 0)
        limit = m_maxDays - 1;
    if (limit < 0 || std::abs(span) <= limit)
        return target;
    return anchor.addDays(direction * limit);
}

void DateNavigator::select(const QDate &anchor, const QDate &target, bool wholeWeeks)
{
    QDate from = anchor, to = target;
    if (wholeWeeks) {
        // Whole weeks: the runs go from a Monday to a Sunday, whichever way.
        if (to < from) {
            // For example, anchor Wednesday the 10th and target Tuesday the 2nd give Sunday the
            // 14th back to Monday the 1st.
            from = anchor.addDays(7 - anchor.dayOfWeek());
            to = target.addDays(1 - target.dayOfWeek());
        } else {
            from = anchor.addDays(1 - anchor.dayOfWeek());
            to = target.addDays(7 - target.dayOfWeek());
        }
    }
    // The cap moves only the target end, so the anchor's side stays put; m_focus becomes that
    // capped end.
    to = cappedTarget(from, to);
    m_first = std::min(from, to);
    m_last = std::max(from, to);
    m_focus = to;
    update();
}

void DateNavigator::finishGesture()
{
    const bool changed = m_first != m_gestureFirst || m_last != m_gestureLast;
    Q_EMIT rangeChosen(m_first, m_last, changed);
}

void DateNavigator::clickDate(const QDate &date, bool extend)
{
    m_gestureFirst = m_first;
    m_gestureLast = m_last;
    // Without extend, the click starts a new run at the date.
    if (!extend)
        m_anchor = date;
    select(m_anchor, date, false);
    // The focus is the clicked date itself, even when the cap cut the run short.
    m_focus = date;
    // Arrow-key moves past the month's edge turn the page this way.
    if (date.month() != m_month.month() || date.year() != m_month.year())
        showMonth(date.year(), date.month());
    finishGesture();
}

void DateNavigator::dragRange(const QDate &from, const QDate &to)
{
    m_gestureFirst = m_first;
    m_gestureLast = m_last;
    m_anchor = from;
    select(from, to, false);
    finishGesture();
}

void DateNavigator::clickWeek(const QDate &monday, bool extend)
{
    m_gestureFirst = m_first;
    m_gestureLast = m_last;
    // Any day is moved back to its Monday first.
    const QDate start = monday.addDays(1 - monday.dayOfWeek());
    if (!extend)
        m_anchor = start;
    select(m_anchor, start, true);
    finishGesture();
}

bool DateNavigator::isFixedHoliday(const QDate &date)
{
    static const QList<QPair<int, int>> days = {{1, 1},  {1, 6},   {3, 25},  {5, 1},
                                                {8, 15}, {10, 28}, {12, 25}, {12, 26}};
    // Days are matched by month and day in every year; only dates with a fixed month and day are
    // checked.
    return days.contains({date.month(), date.day()});
}

int DateNavigator::weekOfYear(const QDate &date)
{
    const QDate january = QDate(date.year(), 1, 1);
    // firstMonday is the Monday on or before 1 January, which puts that day in week 1. When 1
    // January is a Thursday, firstMonday is 29 December, and 8 January, 10 days later, falls in
    // week 2.
    const QDate firstMonday = january.addDays(1 - january.dayOfWeek());
    return int(firstMonday.daysTo(date) / 7) + 1;
}

QDate DateNavigator::firstShown() const
{
    // A month starting on a Friday begins the grid four days earlier; six rows of seven days cover
    // any month.
    return m_month.addDays(1 - m_month.dayOfWeek());
}

QRect DateNavigator::cellRect(int row, int column) const
{
    // row -1 holds the day names
    return {2 + column * CellWidth, HeaderHeight + (row + 1) * CellHeight, CellWidth, CellHeight};
}

QDate DateNavigator::dateAt(QPoint pos, bool *weekColumn) const
{
    // This undoes cellRect(): y = 60 gives (60 − 28) / 21 − 1 = 0, the first row of days, while
    // the title bar and the day-name row give an invalid date.
    const int column = (pos.x() - 2) / CellWidth;
    const int row = (pos.y() - HeaderHeight) / CellHeight - 1;
    if (pos.y() < HeaderHeight || row < 0 || row >= Rows || column < 0 || column >= Columns)
        return {};
    if (weekColumn)
        *weekColumn = column == 0;
    // The week-number column maps to the row's Monday.
    return firstShown().addDays(row * 7 + std::max(0, column - 1));
}

void DateNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QLocale locale;
    const QDate today = QDate::currentDate();
    QFont small = font();
    p.fillRect(QRect(cellRect(-1, 0).topLeft(), cellRect(Rows - 1, 0).bottomRight()), WeekBack);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(cellRect(-1, 1).bottomLeft(), cellRect(-1, Columns - 1).bottomRight());
    for (int c = 1; c < Columns; ++c) {
        // dayName(1..7) runs from Monday to Sunday, so the last column is Sunday and drawn red.
        p.setPen(c == Columns - 1 ? HolidayText : palette().color(QPalette::Text));
        p.drawText(cellRect(-1, c), Qt::AlignCenter, locale.dayName(c, QLocale::ShortFormat).left(2));
    }
    const QDate start = firstShown();
    for (int r = 0; r < Rows; ++r) {
        const QDate monday = start.addDays(r * 7);
        p.setPen(palette().color(QPalette::Dark));
        // Each row shows the week number of its Monday.
        p.drawText(cellRect(r, 0), Qt::AlignCenter, QString::number(weekOfYear(monday)));
        for (int c = 1; c < Columns; ++c) {
            const QDate day = monday.addDays(c - 1);
            const QRect cell = cellRect(r, c).adjusted(1, 1, -1, -1);
            const bool selected = day >= m_first && day <= m_last;
            const bool inMonth = day.month() == m_month.month();
            if (selected)
                p.fillRect(cell, SelectedBack);
            // Selected days are white on blue; otherwise days outside the month are grey, and only
            // then are Sundays and holidays red.
            QColor text = palette().color(QPalette::Text);
            if (day.dayOfWeek() == Qt::Sunday || isFixedHoliday(day))
                text = HolidayText;
            if (selected)
                text = Qt::white;
            else if (!inMonth)
                text = palette().color(QPalette::Mid);
            p.setPen(text);
            p.setFont(small);
            p.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
            // The frame around today is drawn last so that it shows over the selection fill.
            if (day == today) {
                p.setPen(QPen(HolidayText, 1.5));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void DateNavigator::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    bool weekColumn = false;
    const QDate date = dateAt(event->position().toPoint(), &weekColumn);
    if (!date.isValid())
        return;
    // The run is saved at press and rangeChosen is sent only at release; moves in between only
    // repaint.
    m_gestureFirst = m_first;
    m_gestureLast = m_last;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // A drag that starts in the week column keeps selecting whole weeks.
    m_draggingWeeks = weekColumn;
    if (weekColumn) {
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        if (!extend)
            m_anchor = monday;
        select(m_anchor, monday, true);
    } else {
        if (!extend)
            m_anchor = date;
        select(m_anchor, date, false);
        m_focus = date;
    }
    m_dragging = true;
}

void DateNavigator::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QDate date = dateAt(event->position().toPoint());
    if (date.isValid())
        select(m_anchor, date, m_draggingWeeks);
}

void DateNavigator::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    finishGesture();
}

void DateNavigator::keyPressEvent(QKeyEvent *event)
{
    // Each arrow press acts as a click on the day one day or one week away (shift extends), so
    // each one emits rangeChosen; other keys go to QWidget.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -7; break;
    case Qt::Key_Down: step = 7; break;
    default: QWidget::keyPressEvent(event); return;
    }
    clickDate(m_focus.addDays(step), event->modifiers() & Qt::ShiftModifier);
}
