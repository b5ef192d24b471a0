// The validator of a box or grid cell that a person types a number into. What
// the box holds is a number by the program's typed-number rule, handed in once
// (SetRule): the point or the comma as decimal separator whatever the locale,
// blanks and line feeds around it no part of it. While it is typed the box may
// hold the start of one ("", "-", "12,"). A character that can stand in no
// number ("12kg") is refused as it is typed or pasted, so the box never holds
// it. Without a rule the C number form (point only) is used.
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

    // At most `places` decimals (0: whole numbers only, -1: any number of
    // them) and `digits` digits before the separator (-1: any); a sign only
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
