#pragma once
#include <QDateTime>
#include <QLocale>

// Where the program reads the time: codes and placeholder names of new records
// are built from it, so tests put a fixed clock in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime &time) : m_time(time) {}
    QDateTime now() const override { return m_time; }
    void set(const QDateTime &time) { m_time = time; }

private:
    QDateTime m_time;
};

// The locale numbers and dates are shown in: the system's when it names one,
// Greek when it names none (C/POSIX), since the whole interface is Greek.
QLocale programLocale(const QLocale &system = QLocale::system());
