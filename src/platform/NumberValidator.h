// The validator of a box or grid cell that a person types a number into. What
// the box holds is a number by the program's typed-number rule, handed in once
// (SetRule): the number as the desktop writes it, its group separator
// included, blanks and line feeds around it no part of it. A character that
// can stand in no number ("12kg", "1e308") is refused as it is typed or
// pasted, so the box never holds it, and so is a digit beyond the box's whole
// digits or decimals. Every other text is kept as typed, a start of a number
// ("", "-", "12,", "1'") or not ("1.000,5" on an English desktop): no key is
// dropped between others, so digits never join ("1,5" never becomes 15 in a
// box of whole numbers), and the box's reader refuses by the box's name what
// is no number, or a fraction where the box takes whole numbers. Without a
// rule the C number form (point only) is used.
#pragma once

#include <QValidator>

#include <optional>

namespace qv {

class NumberValidator : public QValidator {
public:
    using Rule = std::optional<double> (*)(const QString& text);
    static void SetRule(Rule rule);
    // The text read by the rule: nothing for a text that is not wholly a number.
    static std::optional<double> Read(const QString& text);

    // At most `places` decimals (0: a box of whole numbers, whose fraction
    // its reader refuses; -1: any number of them) and `digits` digits before the separator (-1: any); a sign only
    // where `negative` allows numbers below 0.
    NumberValidator(int places, bool negative, int digits, QObject* parent);

    State validate(QString& input, int& pos) const override;
    // Drops the blanks around the number.
    void fixup(QString& input) const override;

private:
    int places_;
    bool negative_;
    int digits_;
};

} // namespace qv
