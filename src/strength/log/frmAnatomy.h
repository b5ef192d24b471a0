// "Muscle Chart": the muscle chart picture, opened from the workout window.
#pragma once

#include "platform/forms/Form.h"

namespace qv {

class frmAnatomy : public Form {
    Q_OBJECT
public:
    frmAnatomy();
};

} // namespace qv
