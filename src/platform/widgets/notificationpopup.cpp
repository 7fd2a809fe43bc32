/*
 * Shows a frameless, always-on-top tooltip window with a bold header over wrapped text, and drives
 * it through fade-in, stay and fade-out with one QTimer. popup() sets the texts and sizes the
 * window. It places the window with positionFor() on the active window's screen or the primary
 * one, then starts the fade-in. Each timer tick calls step(), which moves m_phase from FadingIn to
 * Showing to FadingOut and finally to Hidden. enter() resets the step count and restarts the
 * timer, so a popup() during a running fade starts again from full transparency.
 */
#include "platform/widgets/notificationpopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int ScreenMargin = 12;
}

NotificationPopup::NotificationPopup(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NotificationPopup"));
    // The pop-up takes no keyboard focus, so typing stays in the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without this attribute a plain QWidget would not paint the style sheet's background and
    // border; the selector matches the object name set above.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#NotificationPopup { background: #fdfdf3; border: 1px solid #8a8a70; border-radius: 4px; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    m_header = new QLabel(this);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    layout->addWidget(m_header);
    layout->addWidget(m_text);
    setMinimumWidth(240);
    // All phases share this one timer; enter() and step() only change its interval.
    connect(&m_timer, &QTimer::timeout, this, &NotificationPopup::step);
}

QString NotificationPopup::header() const { return m_header->text(); }
QString NotificationPopup::text() const { return m_text->text(); }

QPoint NotificationPopup::positionFor(Placement placement, const QSize &size, const QRect &screen,
                                      const QRect &activeWindow)
{
    switch (placement) {
    case BottomRight:
        // Example: an available area of (0,0) 1920×1040 has right() 1919 and bottom() 1039, so a
        // 240×80 pop-up goes to (1919-240-12, 1039-80-12) = (1667, 947).
        return {screen.right() - size.width() - ScreenMargin, screen.bottom() - size.height() - ScreenMargin};
    case TopRight:
        return {screen.right() - size.width() - ScreenMargin, screen.top() + ScreenMargin};
    case CentredOnActiveWindow:
        break;
    }
    // An invalid rectangle means there is no active window, so the pop-up centres on the screen's
    // available area. Example: for a window at (100,100) sized 800×600, center() is (499,399), and
    // a 240×80 pop-up goes to (379,359).
    const QRect around = activeWindow.isValid() ? activeWindow : screen;
    return around.center() - QPoint(size.width() / 2, size.height() / 2);
}

void NotificationPopup::popup(const QString &header, const QString &text, int durationMs, int placement,
                              QWidget *activeWindow)
{
    if (placement == CentredOnActiveWindow || placement == BottomRight || placement == TopRight)
        m_placement = static_cast<Placement>(placement);
    // Negative durations count as zero; step() later raises a zero stay to 1 ms so the timer still
    // ticks once.
    m_duration = m_placement == BottomRight ? BottomRightDurationMs : qMax(0, durationMs);

    m_header->setText(header);
    m_text->setText(text);
    // Sizing comes before positioning so that positionFor() receives the size of the new texts.
    adjustSize();

    QScreen *screen = activeWindow && activeWindow->screen() ? activeWindow->screen()
                                                             : QGuiApplication::primaryScreen();
    // A fixed area is used when the application has no screen at all.
    const QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect windowRect = activeWindow ? activeWindow->frameGeometry() : QRect();
    move(positionFor(m_placement, size(), screenRect, windowRect));

    // Opacity is zero before show() so the window never appears at full strength before the first
    // fade step.
    setWindowOpacity(0.0);
    show();
    raise();
    enter(Phase::FadingIn, FadeInStepMs);
}

void NotificationPopup::enter(Phase phase, int intervalMs)
{
    m_phase = phase;
    m_step = 0;
    m_timer.start(intervalMs);
}

void NotificationPopup::step()
{
    ++m_step;
    switch (m_phase) {
    case Phase::FadingIn:
        // Each of the ten ticks adds 0.1 to the opacity. After the last tick the same timer
        // restarts once, at the stay's length.
        setWindowOpacity(double(m_step) / FadeSteps);
        if (m_step >= FadeSteps) {
            m_phase = Phase::Showing;
            m_timer.start(qMax(1, m_duration));
        }
        break;
    case Phase::Showing:
        // The stay ends with a single tick, which starts the fade-out with its step count back at
        // zero.
        enter(Phase::FadingOut, FadeOutStepMs);
        break;
    case Phase::FadingOut:
        // Opacity falls from 0.9 to 0.0 over the ten ticks. The widget is then hidden, not
        // destroyed, so it can pop up again.
        setWindowOpacity(1.0 - double(m_step) / FadeSteps);
        if (m_step >= FadeSteps) {
            m_timer.stop();
            m_phase = Phase::Hidden;
            hide();
        }
        break;
    case Phase::Hidden:
        // A tick that arrives after hiding only stops the timer.
        m_timer.stop();
        break;
    }
}
