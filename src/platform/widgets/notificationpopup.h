#pragma once
// A short-lived pop-up without buttons: a bold header over a line of text. It
// fades in over 10 steps 25 ms apart, stays for its duration, and fades out over
// 10 steps 50 ms apart, then hides itself.

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;

class NotificationPopup : public QWidget {
    Q_OBJECT
public:
    enum Placement { CentredOnActiveWindow = 1, BottomRight = 2, TopRight = 3 };
    enum class Phase { Hidden, FadingIn, Showing, FadingOut };

    static constexpr int FadeSteps = 10;
    static constexpr int FadeInStepMs = 25;
    static constexpr int FadeOutStepMs = 50;
    static constexpr int BottomRightDurationMs = 800;

    explicit NotificationPopup(QWidget *parent = nullptr);

    // Pops up; any placement other than 1, 2 or 3 keeps the previous one.
    // Bottom-right pop-ups always stay 800 ms.
    void popup(const QString &header, const QString &text, int durationMs, int placement,
               QWidget *activeWindow);

    Placement placement() const { return m_placement; }
    int duration() const { return m_duration; }   // the stay, after the rule above
    Phase phase() const { return m_phase; }
    QString header() const;
    QString text() const;

    // Where the pop-up of this size goes for a placement.
    static QPoint positionFor(Placement placement, const QSize &size, const QRect &screen,
                              const QRect &activeWindow);

private:
    void step();
    void enter(Phase phase, int intervalMs);

    QLabel *m_header;
    QLabel *m_text;
    QTimer m_timer;
    Placement m_placement = CentredOnActiveWindow;
    Phase m_phase = Phase::Hidden;
    int m_duration = 0;
    int m_step = 0;
};
