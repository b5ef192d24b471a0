// The Terms of Use window: the program's terms of use in a read-only box.
#pragma once

#include "platform/forms/Form.h"

class QPlainTextEdit;

namespace qv {

class frmTerms : public Form {
    Q_OBJECT
public:
    explicit frmTerms(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
};

// The text of the terms of use.
QString TermsOfUseText();

} // namespace qv
