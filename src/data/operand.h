#pragma once
// A numeric operand that may be empty. Arithmetic on an empty operand gives an
// empty result, which is how the data module's formulas treat a missing value.

#include <QVariant>

#include <optional>

class Operand {
public:
    Operand() = default;
    Operand(double v) : m_value(v) {}

    // A null, an invalid value or text that is not a number reads as empty.
    static Operand of(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return {};
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? Operand(d) : Operand();
    }

    bool isEmpty() const { return !m_value.has_value(); }
    double value() const { return m_value.value_or(0.0); }
    Operand orZero() const { return Operand(value()); }
    QVariant toVariant() const { return m_value ? QVariant(*m_value) : QVariant(); }

    friend Operand operator+(Operand a, Operand b) { return combine(a, b, [](double x, double y) { return x + y; }); }
    friend Operand operator-(Operand a, Operand b) { return combine(a, b, [](double x, double y) { return x - y; }); }
    friend Operand operator*(Operand a, Operand b) { return combine(a, b, [](double x, double y) { return x * y; }); }
    friend Operand operator/(Operand a, Operand b) { return combine(a, b, [](double x, double y) { return x / y; }); }

private:
    template<typename F>
    static Operand combine(Operand a, Operand b, F f)
    {
        if (a.isEmpty() || b.isEmpty())
            return {};
        return Operand(f(*a.m_value, *b.m_value));
    }

    std::optional<double> m_value;
};
