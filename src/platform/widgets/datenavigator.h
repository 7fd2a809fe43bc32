#pragma once
// A month calendar that chooses a period: Greek month and day names, weeks
// from Monday with their numbers (week 1 holds 1 January), today framed,
// Sundays and the fixed public holidays in red. A click chooses one day, a
// drag or a shift-click a run of consecutive days, a click on a week number
// the whole week. An optional cap limits the run: so many days, or so many
// whole weeks when it starts on a Monday and ends on a Sunday.

#include <QDate>
#include <QWidget>

class QLabel;
class QToolButton;

class DateNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DateNavigator(QWidget *parent = nullptr);

    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_last; }
    // The day last clicked or moved to; today at start.
    QDate focusDate() const { return m_focus; }
    // The month shown.
    int year() const { return m_month.year(); }
    int month() const { return m_month.month(); }

    // Chooses the days without telling anyone (no signal).
    void setSelection(const QDate &first, const QDate &last);
    void setDate(const QDate &date) { setSelection(date, date); }
    void showMonth(int year, int month);

    // At most maxDays consecutive days, or maxWeeks whole weeks; 0 = no cap.
    void setRangeCap(int maxDays, int maxWeeks);
    // The run from anchor to target as the cap allows it (target pulled
    // towards anchor when the run is too long).
    QDate cappedTarget(const QDate &anchor, const QDate &target) const;

    // As a user would: a click on a day (shift extends from the anchor), or
    // a run chosen by dragging from one day to another.
    void clickDate(const QDate &date, bool extend = false);
    void dragRange(const QDate &from, const QDate &to);
    void clickWeek(const QDate &monday, bool extend = false);

    // The fixed public holidays of Greece (New Year, Epiphany, 25 March,
    // 1 May, the Dormition, 28 October, Christmas and the day after).
    static bool isFixedHoliday(const QDate &date);
    // Week of the year, weeks from Monday, week 1 the one holding 1 January.
    static int weekOfYear(const QDate &date);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // A gesture of the user ended: the chosen run, and whether it differs
    // from the run before the gesture.
    void rangeChosen(const QDate &first, const QDate &last, bool changed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QDate firstShown() const;     // the Monday of the first row
    QRect cellRect(int row, int column) const;   // column 0 = week numbers
    QDate dateAt(QPoint pos, bool *weekColumn = nullptr) const;
    void select(const QDate &anchor, const QDate &target, bool wholeWeeks);
    void finishGesture();
    void updateTitle();

    QToolButton *m_prior;
    QToolButton *m_next;
    QLabel *m_title;
    QDate m_month;                // the first of the month shown
    QDate m_first, m_last, m_focus, m_anchor;
    QDate m_gestureFirst, m_gestureLast;
    bool m_dragging = false;
    bool m_draggingWeeks = false;
    int m_maxDays = 0;
    int m_maxWeeks = 0;
};
