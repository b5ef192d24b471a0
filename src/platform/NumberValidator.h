// The validator of a box or grid cell that a person types a number into. What
// the box holds is a number by the program's typed-number rule, handed in once
// (SetRule): the number as the desktop writes it, its group separator
// included, blanks and line feeds around it no part of it. No key is thrown
// away: a text that is no number ("1:30", "1/2", "12kg", "1e3"), a number
// beyond the box's whole digits, or one below 0 where the box takes nothing
// below 0, is kept as typed (Intermediate) and its reader refuses it by the
// box's name, so digits never join into another number ("1:30" never
// becomes 130, "1.000" never "1.00"). A number with more decimals than the
// box shows is taken as typed. Without a rule the C number form (point only)
// is used.
#pragma once

#include <QValidator>

class QWidget;

#include <optional>

namespace qv {

class NumberValidator : public QValidator {
public:
    using Rule = std::optional<double> (*)(const QString& text);
    static void SetRule(Rule rule);
    // The text read by the rule: nothing for a text that is not wholly a number.
    static std::optional<double> Read(const QString& text);
    // A text the program wrote with the point ("42.50", "1.5 packet") as the
    // desktop writes it: the point of its leading number becomes the
    // desktop's decimal sign ("42,50" on a German desktop), with no group
    // separators, so Read gives back the same number. Any other text is
    // kept as it is.
    static QString Shown(const QString& text);
    // The greatest number the box's whole digits hold (999 for three), or
    // nothing for a box without a NumberValidator or a digit limit.
    static std::optional<double> Most(const QWidget* box);

    // `places`: the decimals the box shows (0: a box of whole numbers, whose
    // fraction its reader refuses; -1: as typed); `digits`: the whole digits
    // it holds (-1: any); `negative`: whether it takes numbers below 0.
    NumberValidator(int places, bool negative, int digits, QObject* parent);

    State validate(QString& input, int& pos) const override;
    // Drops the blanks around the number.
    void fixup(QString& input) const override;

private:
    int digits_;
};

} // namespace qv
